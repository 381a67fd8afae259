#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include "platform/backend/gl/GlApi.h"

#include "platform/backend/gl/FontRaster.h"

/// The interface's pictograms, one square texture each: white on transparent, tinted by the
/// image that shows them. An image asks for one with the sprite "icon:<name>". Most come from the
/// Material Design Icons font (through FontRaster); the few that font lacks (pickaxe, rifle, chest, gear,
/// snowflake, check)
/// are painted in code from round-ended strokes and rounded boxes.
class IconAtlas {
public:
    static constexpr std::string_view kPrefix = "icon:";
    /// The size of every icon texture, in pixels.
    static constexpr int kPixels = 128;

    IconAtlas() = default;
    ~IconAtlas();
    IconAtlas(const IconAtlas&) = delete;
    IconAtlas& operator=(const IconAtlas&) = delete;

    /// The texture of the icon a sprite names, made on first use; 0 when the sprite names no icon
    /// or the icon cannot be made (its image then draws as a plain shape). Needs the font library
    /// started and a current GL context.
    GLuint Get(std::string_view sprite);

    /// Paints the coverage (0 to 255, `kPixels` squared, row 0 at the top) of an icon drawn in
    /// code; false, leaving `pixels` alone, for any other name.
    static bool Paint(std::string_view name, unsigned char* pixels);

private:
    GLuint FromFont(std::string_view name);

    std::unordered_map<std::string, GLuint> textures_;
    std::unique_ptr<FontRaster> font_;
    bool fontTried_ = false;
};
