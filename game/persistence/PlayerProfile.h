#pragma once
// Player profiles: a display name in the preference store ("PlayerProfile.Name_<slot>") and a
// save file "<slot>_secret.vorn" in the data folder. Slots 0..2 are players; slot 3 is the hidden
// editor profile of the authoring tools, whose save file never writes.
#include <memory>
#include <string>
#include <string_view>

namespace Trovask::Vorn {

class SaveFile;

class IPlayerProfile {
public:
    virtual ~IPlayerProfile() = default;
    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string_view value) = 0;
    virtual int SlotIndex() const = 0;
    virtual void LoadName() = 0;
    virtual void SaveName() = 0;
    virtual bool Exists() const = 0;
    virtual void LoadSaveFile() = 0;
    virtual void Delete() = 0;
};

class PlayerProfile : public IPlayerProfile {
public:
    static constexpr size_t MaxNameLength = 30;

    // std::out_of_range ("slotIndex") for a negative slot.
    explicit PlayerProfile(int slotIndex);

    const std::string& Name() const override { return name; }
    // std::invalid_argument for an empty or blank name; longer names keep their first 30
    // characters. Stored in memory only until SaveName.
    void SetName(std::string_view value) override;
    int SlotIndex() const override { return slotIndex; }
    void LoadName() override;
    // Stores the name and flushes the preference store.
    void SaveName() override;
    // A profile exists exactly when its name is stored.
    bool Exists() const override;
    // Makes this slot's file current: the previous current file is destroyed (and so written),
    // this slot's file is read, or, when missing or unreadable, started afresh and written at
    // once. An unreadable file is first kept aside (SaveFile::KeptAsideSuffix), never lost.
    // std::logic_error "Profile does not exist." without a stored name.
    void LoadSaveFile() override;
    // Removes the name, deletes this slot's save file and backup, and destroys the current save
    // file only when it is this slot's.
    void Delete() override;

    const std::string& NameKey() const { return nameKey; }
    const std::string& SaveFilePath() const { return saveFilePath; }
    static std::string BuildSaveFilePath(int slotIndex);
    static std::string BuildBackupPath(const std::string& saveFilePath);
    // The stand-in name of a profile recovered from its save file: "#" and the slot counted from 1.
    // (Appended, not "#" + number: g++ 12 warns (-Wrestrict) about that insert at -O2.)
    static std::string RecoveredName(int slotIndex) { return std::string("#").append(std::to_string(slotIndex + 1)); }
    // Moves a file to a free name beside it (SaveFile::KeptAsideSuffix, then "-2", ...); true when
    // there was no file or it was moved.
    static bool KeepAside(const std::string& path);

private:
    std::string name;
    int slotIndex = 0;
    std::string nameKey;
    std::string saveFilePath;
};

class EditorPlayerProfile : public IPlayerProfile {
public:
    static constexpr int Slot = 3;

    const std::string& Name() const override;
    void SetName(std::string_view) override {}
    int SlotIndex() const override { return Slot; }
    void LoadName() override {}
    void SaveName() override {}
    bool Exists() const override;
    // Makes the editor save file current (created on first use, named "EditorSaveFile", never
    // writing); the previous current file is left alone.
    void LoadSaveFile() override;
    void Delete() override;

    // A save file the authoring tools may place here; none in the running game.
    static std::shared_ptr<SaveFile>& OverrideSaveFile();
    static std::shared_ptr<SaveFile>& EditorSaveFile();
};

} // namespace Trovask::Vorn
