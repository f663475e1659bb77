#include "framework/language/GWord.h"

#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "framework/language/LanguageManager.h"
#include "platform/core/PerRun.h"

namespace {

struct QualityCache {
    QualityCache() {
        for (const auto& row : DataCfg::cfbt_productQualityInfos()) rows.tryAdd(row.productQuality, row);
    }

    OrderedMap<int, cfbt_productQualityInfo> rows;
};

PerRun<QualityCache> qualityCache;

std::string qualityText(int quality, std::string cfbt_productQualityInfo::*key) {
    const cfbt_productQualityInfo* row = qualityCache->rows.find(quality);
    return GWord::get(row ? row->*key : "lang100037");
}

}  // namespace

std::string GWord::get(std::string_view key) {
    return Language::LanguageManager::Instance().getLang(key);
}

std::string GWord::GetQualityNameLangValue(int quality) {
    return qualityText(quality, &cfbt_productQualityInfo::qualityName);
}

std::string GWord::GetQualityDesInfoLangValue(int quality) {
    return qualityText(quality, &cfbt_productQualityInfo::qualityDesInfo);
}
