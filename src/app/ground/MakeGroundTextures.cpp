// Paints the worlds' ground textures at build time and writes them as a C++ source that defines
// GroundImages::All(), so that the program carries them with no file to find at run time.
// Usage: holdout_ground OUT.cpp [SIZE]
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "content/GroundPainter.h"
#include "content/WorldLook.h"

namespace {

// The bytes as string literals, printable characters as they are and the rest as three-digit
// octal escapes (never run together with a digit after them).
void WriteBytes(std::ostream& out, const std::vector<uint8_t>& bytes) {
    constexpr size_t kLine = 96;
    std::string line;
    for (const uint8_t byte : bytes) {
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\' && byte != '?') {
            line += static_cast<char>(byte);
        } else {
            line += '\\';
            line += static_cast<char>('0' + ((byte >> 6) & 7));
            line += static_cast<char>('0' + ((byte >> 3) & 7));
            line += static_cast<char>('0' + (byte & 7));
        }
        if (line.size() >= kLine) {
            out << "    \"" << line << "\"\n";
            line.clear();
        }
    }
    if (!line.empty()) out << "    \"" << line << "\"\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: holdout_ground OUT.cpp [SIZE]\n";
        return 2;
    }
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "holdout_ground: cannot write " << argv[1] << "\n";
        return 1;
    }
    out << "// Painted by holdout_ground: the worlds' ground textures, " << size << " texels a side.\n"
        << "#include \"app/GroundImages.h\"\n\n#include <cstdint>\n\n"
        // A picture a literal: longer than the least the language promises, well within what
        // GCC, Clang and emscripten take.
        << "#pragma GCC diagnostic ignored \"-Woverlength-strings\"\n\nnamespace {\n\n";
    const auto bytes = static_cast<size_t>(size) * static_cast<size_t>(size) * 4;
    for (size_t g = 0; g < WorldLook::kSurfaces; ++g) {
        const std::vector<uint8_t> rgba = GroundPainter::Paint(static_cast<WorldLook::Surface>(g), size);
        if (rgba.size() != bytes) {
            std::cerr << "holdout_ground: SIZE must be a power of two from 16\n";
            return 2;
        }
        out << "const char kGround" << g << "[] =\n";
        WriteBytes(out, rgba);
        out << "    ;\n\n";
    }
    out << "const GroundTextures::Image kImages[] = {\n";
    for (size_t g = 0; g < WorldLook::kSurfaces; ++g) {
        out << "    {\"" << WorldLook::TextureOf(static_cast<WorldLook::Surface>(g)) << "\", " << size
            << ", {reinterpret_cast<const uint8_t*>(kGround" << g << "), " << bytes << "}},\n";
    }
    out << "};\n\n}  // namespace\n\n"
        << "std::span<const GroundTextures::Image> GroundImages::All() { return kImages; }\n";
    return out.good() ? 0 : 1;
}
