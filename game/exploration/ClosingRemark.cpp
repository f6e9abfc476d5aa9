#include "game/exploration/ClosingRemark.h"

#include "game/persistence/SaveFile.h"

namespace Trovask::Vorn {

bool ClosingRemark::Due() const
{
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    if (!saveFile || localizationKey.empty() || items.empty()) {
        return false;
    }
    for (const std::string& item : items) {
        if (!saveFile->IsActiveOrArchivedItem(item)) {
            return false;
        }
    }
    return true;
}

void ClosingRemark::Update()
{
    if (!Due()) {
        return;
    }
    SaveFile::Current()->OneTimeAction(localizationKey, [this] { InvokeTrigger(); });
    // Said (now or on an earlier visit): nothing left to watch for.
    SetEnabled(false);
}

} // namespace Trovask::Vorn
