#pragma once
// The part of the save file most components need: named one-time facts ("the intro was shown",
// "this tutorial is done"), kept per profile. The save file implements it; a caller that needs
// nothing else includes this header instead of the whole save file.
#include <functional>
#include <string>

namespace Trovask::Vorn {

class ISaveKeys {
public:
    virtual ~ISaveKeys() = default;
    virtual void RecordSaveKey(const std::string& id) = 0;
    virtual void RemoveSaveKey(const std::string& id) = 0;
    virtual bool ContainsSaveKey(const std::string& id) const = 0;
    // Runs the action and records the key, unless the key is recorded already.
    virtual void OneTimeAction(const std::string& key, const std::function<void()>& action) = 0;

    // The current save file's keys; null while there is no current save file.
    static ISaveKeys* Current();
};

} // namespace Trovask::Vorn
