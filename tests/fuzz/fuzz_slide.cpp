// Any bytes, taken as a slide text and as a compiled resource file, are split into tokens, drawn
// for a few control sizes and scanned for a slide without a fault, without reading past their
// end and without a stall; a slide found in them is drawn as well.

#include "support/core/CodePage.h"
#include "support/core/SldTools.h"
#include "support/core/SlidePicture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// A folder of this run's own for the resource file; removed when the run ends.
struct FuzzFolder {
    FuzzFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zalbo_fuzz_slide_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern + "/";
    }
    ~FuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

const std::string& Folder()
{
    static const FuzzFolder folder;
    return folder.path;
}

void Draw(std::string_view bytes)
{
    struct Size {
        std::int32_t width, height, margin;
    };
    for (const Size& s : {Size{120, 120, 5}, Size{749, 416, 5}, Size{1, 1, 0}, Size{3, 200, -2147483647}}) {
        SlideCanvas canvas;
        canvas.Width = s.width;
        canvas.Height = s.height;
        canvas.Margin = s.margin;
        canvas.Font = {"GOST type A", 11};
        canvas.DigitHeight = [](const SlideFont& f) { return f.PixelSize / 2 + 7; };
        const SlidePicture picture = DrawSlide(bytes, canvas);
        if (picture.Error && picture.Error->Command.empty())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> lines{Cp1251ToUtf8(bytes), "{DORSLD,TX,\"a\\1\"\r\nLN"};
    SplitSlideTokens(lines);
    Draw(bytes);

    for (std::string_view name : {"GEAR_EXC", "S"}) {
        const ResSlidePlace place = ScanResFiles(bytes, name);
        if (place.Size == 0)
            continue;
        if (place.Offset > size || place.Size > size - place.Offset)
            std::abort();
        Draw(bytes.substr(place.Offset, place.Size));
    }

    const std::string file = Folder() + "slides.res";
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::string found;
    std::uint32_t offset = 0;
    const std::uint32_t length = FindSlideInResFiles("gear_exc", Folder() + "*.RES", found, offset);
    if (length != 0) {
        const std::string text = LoadSlideFromResFile(length, offset, found);
        if (text != bytes.substr(offset, length).substr(0, text.size()) || text.find('\0') != std::string::npos)
            std::abort();
    }
    return 0;
}
