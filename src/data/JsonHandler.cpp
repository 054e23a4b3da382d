/*
 * Moves whole JSON texts between the game and platform storage without parsing or checking them.
 * Shipped defaults come from the app's resources; saves are read, written and deleted in storage.
 */
#include "data/JsonHandler.h"

#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"

namespace game {

std::string JsonHandler::LoadDataFromDefaultCreatedJson(std::string_view fileName) {
    return platform::Resources::LoadText(fileName);
}

// A read that yields nothing becomes an empty string, so the result alone cannot tell it from an
// empty file.
std::string JsonHandler::LoadDataFromJson(std::string_view fileName) {
    return platform::Storage::Read(fileName).value_or(std::string());
}

// Passes on storage's result and logs nothing, so a caller must act on false itself.
bool JsonHandler::WriteText(std::string_view text, std::string_view fileName, bool keepBackup) {
    return platform::Storage::Write(fileName, text, {keepBackup});
}

bool JsonHandler::IsJsonExists(std::string_view fileName) { return platform::Storage::Exists(fileName); }

// Goes by what storage lists, not by known save names: a listed file is deleted, whatever its
// extension, unless its name equals one of the three exempted below.
void JsonHandler::DeleteAllJsons() {
    for (const std::string& name : platform::Storage::List()) {
        // Preference keys survive a reset; the override holds this machine's service ids, not progress.
        if (name == platform::PlayerPrefs::kFileName ||
            name == platform::Storage::BackupName(platform::PlayerPrefs::kFileName) ||
            name == platform::BuildSettings::kOverrideFileName)
            continue;
        platform::Log::Info("JsonHandler: deleting " + platform::Storage::FullPath(name));
        platform::Storage::Delete(name);
    }
}

}  // namespace game
