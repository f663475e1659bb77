/*
 * Fills the table with one provider for each ResourceType, each holding a reference to this
 * manager, whose routines it uses.
 */
#include "assets/providers/ResourceManager.h"

#include "assets/providers/Providers.h"

void ResourceManager::Init() {
    Providers[ResourceType::Resource] = std::make_unique<ResourceProvider>(*this);
    Providers[ResourceType::Config] = std::make_unique<ConfigProvider>(*this);
    Providers[ResourceType::WebData] = std::make_unique<WebDataProvider>(*this);
    Providers[ResourceType::Addressable] = std::make_unique<AddressableProvider>(*this);
}
