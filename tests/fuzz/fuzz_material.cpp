// Material description strings come from the material library and the host: any bytes must
// parse without a fault.
#include "calc/core/Material.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ApplyMaterialStr(text);
    FillMaterial(CurrentMaterial.Name, CurrentMaterial.HRC, CurrentMaterial.Kind, CurrentMaterial.SigmaHd,
        CurrentMaterial.SigmaFd, CurrentMaterial.SigmaHlim, CurrentMaterial.SigmaFlim, CurrentMaterial.Sh,
        CurrentMaterial.Sf, CurrentMaterial.Mf);
    ApplyMaterialStr(MaterialToStr());
    return 0;
}
