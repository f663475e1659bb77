/*
 * Names each stored result by the MD5 of its recipe; if make throws, nothing is stored under that
 * name.
 */
#include "pack/Cache.h"

#include "pack/source/Bytes.h"

namespace Pack {

std::string Cache::get(std::string_view recipe, const std::function<std::string()>& make) const {
    const std::filesystem::path entry = folder / md5(recipe);
    if (std::filesystem::exists(entry)) return readFile(entry);
    std::string made = make();
    writeFile(entry, made);
    return made;
}

}  // namespace Pack
