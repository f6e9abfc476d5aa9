/*
 * Hands out a hint's template key by index, accepting only set entries among the first three, and
 * describes the asset's field to the type registry.
 */
#include "game/puzzles/HintCollection.h"

namespace Trovask::Vorn {

bool HintCollection::TryGetHintContent(int index, Engine::AssetKey& contentTemplate) const
{
    // Entries beyond the three of the authoring check are not hints.
    if (index < 0 || index >= defaultHintCount || static_cast<size_t>(index) >= hintContents.size() ||
        hintContents[static_cast<size_t>(index)].Empty()) {
        // Clears the caller's key, so one reused across calls cannot keep an earlier hint's
        // template.
        contentTemplate = {};
        return false;
    }
    contentTemplate = hintContents[static_cast<size_t>(index)];
    return true;
}

void HintCollection::OnValidate() { hintContents.resize(defaultHintCount); }

void HintCollection::RegisterType()
{
    Engine::TypeRegistry::RegisterAsset<HintCollection>(TypeName).Field("hintContents", &HintCollection::hintContents);
}

} // namespace Trovask::Vorn
