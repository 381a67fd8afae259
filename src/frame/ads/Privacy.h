#pragma once

#include <string>

namespace Orvane::Playkit {

/// One advertising or measurement partner of the consent dialog.
struct Privacy {
    std::string label;  // the partner's name
    std::string link;   // its privacy page
    bool display = true;
};

}  // namespace Orvane::Playkit
