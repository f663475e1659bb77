/*
 * Sets the period's header picture and the token icon on images out of sight, through the same
 * loaders that the lottery panel uses for its visible ones.
 */
#include "chance/screens/PeriodPictures.h"

#include "assets/ResourceLoader.h"
#include "assets/textures/TextureLoader.h"
#include "config/rows/ChanceRows.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Node.h"

void showPeriodPictures(PicturesOutOfSight& pictures, const TokenPeriodColumns* period, const Node& header,
                        MyItemType tokens, std::initializer_list<Ref<Node>> tokenParts) {
    if (period) TextureLoader::ins().LoadActivityBg(pictures.like(header), period->activityBgName);
    for (const Ref<Node>& part : tokenParts) ResourceLoader::GetMyItemIcon(pictures.like(*part), tokens);
}
