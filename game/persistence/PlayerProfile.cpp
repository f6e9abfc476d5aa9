/*
 * Ties a slot number to a name in the preference store and a save file on disk, and makes that
 * file the current one. The constructor derives the key and the path from the slot; whether a
 * player profile exists rests on the key alone, not on the file. LoadSaveFile retires the previous
 * current file, reads or starts its own and hands it to SaveFile::SetCurrent. The editor profile
 * works on two shared save file pointers instead and leaves the preference store alone. Deleting
 * or moving a file flushes the write queue first.
 */
#include "game/persistence/PlayerProfile.h"

#include <stdexcept>

#include "engine/core/Statics.h"
#include "engine/files/Files.h"
#include "engine/files/WriteQueue.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/persistence/SaveFile.h"

namespace Trovask::Vorn {

using Engine::Files;
using Engine::Log;
using Engine::Prefs;

namespace {

// An empty text counts as blank, since the loop finds nothing to reject.
bool IsBlank(std::string_view text)
{
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') {
            return false;
        }
    }
    return true;
}

// The first maxCharacters characters, never splitting a UTF-8 sequence.
std::string FirstCharacters(std::string_view text, size_t maxCharacters)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for
        // them and another value for a byte that starts a character. The two bytes C3 A9 thus
        // count once.
        if ((static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) {
            if (characters == maxCharacters) {
                // The cut falls at the start of the first character too many. For the bytes C3 A9
                // 61 and a limit of 1, that is i = 2, so both bytes of the first character stay.
                return std::string(text.substr(0, i));
            }
            ++characters;
        }
    }
    return std::string(text);
}

void DeleteIfPresent(const std::string& path)
{
    // A queued write would bring the file back.
    Engine::WriteQueue::Flush();
    if (Files::Exists(path)) {
        if (Engine::FileResult deleted = Files::Delete(path); !deleted) {
            Log::Error("[Profile] " + deleted.error);
        }
    }
}

// Shared by the static accessors of EditorPlayerProfile; both pointers are empty at first and
// again after an engine reset.
struct EditorState {
    std::shared_ptr<SaveFile> overrideSaveFile;
    std::shared_ptr<SaveFile> editorSaveFile;
};

EditorState& Editor()
{
    static EditorState state;
    // A static initializer runs once, so the reset is registered on the first call and not again.
    static const int token = Engine::Statics::RegisterReset([] { state = {}; });
    (void)token;
    return state;
}

} // namespace

PlayerProfile::PlayerProfile(int slotIndex) : slotIndex(slotIndex)
{
    if (slotIndex < 0) {
        throw std::out_of_range("slotIndex");
    }
    nameKey = "PlayerProfile.Name_" + std::to_string(slotIndex);
    saveFilePath = BuildSaveFilePath(slotIndex);
}

void PlayerProfile::SetName(std::string_view value)
{
    if (IsBlank(value)) {
        throw std::invalid_argument("");
    }
    // Cut by characters, not bytes, so a name may take more than MaxNameLength bytes.
    name = FirstCharacters(value, MaxNameLength);
}

// A missing key gives an empty name; Exists asks for the key itself and does not look at this
// text.
void PlayerProfile::LoadName() { name = Prefs::GetString(nameKey, ""); }

void PlayerProfile::SaveName()
{
    Prefs::SetString(nameKey, name);
    Prefs::Save();
}

bool PlayerProfile::Exists() const { return Prefs::HasKey(nameKey); }

void PlayerProfile::LoadSaveFile()
{
    if (!Exists()) {
        throw std::logic_error("Profile does not exist.");
    }
    if (std::shared_ptr<SaveFile> current = SaveFile::Current()) {
        // Done before the new object loads: when the current file belongs to this same slot, its
        // last state has to be written before it is read again.
        current->Destroy();
    }
    auto saveFile = std::make_shared<SaveFile>();
    saveFile->SetSavePath(saveFilePath);
    if (!saveFile->Load()) {
        // Load changes nothing on failure, so the object is still all defaults here.
        if (!Files::Exists(saveFilePath) || KeepAside(saveFilePath)) {
            // Reached when there was no file or the unreadable one was moved away. If the move
            // failed, this write is skipped so that it cannot replace the old file; the defaults
            // still become current in memory.
            saveFile->Save(true);
        }
    }
    SaveFile::SetCurrent(saveFile);
}

void PlayerProfile::Delete()
{
    Prefs::DeleteKey(nameKey);
    Prefs::Save();
    name.clear();
    if (std::shared_ptr<SaveFile> current = SaveFile::Current(); current && current->SavePath() == saveFilePath) {
        current->Delete();
    }
    // Covers a slot whose file is not the current one; when it was current and is already gone,
    // the existence check makes this a no-op.
    DeleteIfPresent(saveFilePath);
    DeleteIfPresent(BuildBackupPath(saveFilePath));
}

bool PlayerProfile::KeepAside(const std::string& path)
{
    // A write still queued for this path could otherwise land after the move, or be missed by the
    // existence check.
    Engine::WriteQueue::Flush();
    if (!Files::Exists(path)) {
        return true;
    }
    std::string kept = path + SaveFile::KeptAsideSuffix;
    // Tries the plain suffix, then the suffix with -2, -3 and so on until a name is free, so files
    // kept earlier are not overwritten.
    for (int n = 2; Files::Exists(kept); ++n) {
        kept = path + SaveFile::KeptAsideSuffix + "-" + std::to_string(n);
    }
    if (Engine::FileResult moved = Files::Move(path, kept); !moved) {
        Log::Error("[SaveFile] Could not keep the file aside: " + moved.error);
        return false;
    }
    Log::Warning("[SaveFile] File kept aside as: " + kept);
    return true;
}

std::string PlayerProfile::BuildSaveFilePath(int slotIndex)
{
    return Files::Combine(Files::DataFolder(), std::to_string(slotIndex) + "_secret.vorn");
}

std::string PlayerProfile::BuildBackupPath(const std::string& saveFilePath)
{
    const std::string extension = Files::Extension(saveFilePath);
    return saveFilePath.substr(0, saveFilePath.size() - extension.size()) + "-chamber.vorn";
}

const std::string& EditorPlayerProfile::Name() const
{
    static const std::string editor = "Editor";
    return editor;
}

bool EditorPlayerProfile::Exists() const
{
    const std::shared_ptr<SaveFile>& current = SaveFile::Current();
    // True when the editor's file is already current, recognised by its name, or when an override
    // is waiting to be loaded.
    return (current && current->Name() == "EditorSaveFile") || Editor().overrideSaveFile != nullptr;
}

void EditorPlayerProfile::LoadSaveFile()
{
    EditorState& state = Editor();
    if (state.overrideSaveFile) {
        // The override takes over the editor's own pointer, so it stays the editor file on later
        // loads even after the override is cleared.
        state.editorSaveFile = state.overrideSaveFile;
    }
    if (!state.editorSaveFile) {
        state.editorSaveFile = std::make_shared<SaveFile>();
        state.editorSaveFile->SetName("EditorSaveFile");
        state.editorSaveFile->SetSavePath(SaveFile::DisallowSavePath);
    }
    SaveFile::SetCurrent(state.editorSaveFile);
}

void EditorPlayerProfile::Delete()
{
    // Only the editor's own file; the files of the player slots are theirs to delete.
    const std::shared_ptr<SaveFile>& current = SaveFile::Current();
    // Compares the objects, not their names or paths, so a player's current file is left
    // untouched.
    if (current && current == Editor().editorSaveFile) {
        current->Delete();
    }
}

// Returned by reference so that the tools can assign or clear the pointer in place; LoadSaveFile
// picks up the change on its next call.
std::shared_ptr<SaveFile>& EditorPlayerProfile::OverrideSaveFile() { return Editor().overrideSaveFile; }
std::shared_ptr<SaveFile>& EditorPlayerProfile::EditorSaveFile() { return Editor().editorSaveFile; }

} // namespace Trovask::Vorn
