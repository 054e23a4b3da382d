#pragma once
#include <string>
#include <string_view>

#include "data/JsonCodec.h"
#include "platform/Storage.h"

namespace game {

// File operations of the save under the app's private directory, and the shipped text resources.
class JsonHandler {
public:
    // The text of the shipped resource `fileName` ("GameData" -> assets/GameData.json); empty if missing.
    static std::string LoadDataFromDefaultCreatedJson(std::string_view fileName);
    // The whole file, or an empty text when it does not exist or cannot be read (logged).
    static std::string LoadDataFromJson(std::string_view fileName);

    // Encodes `data` and writes it over `fileName` atomically. False, with the old file intact and the
    // failure logged, when it could not be written. `keepBackup` keeps the replaced file as NAME.bak.
    template <Record T>
    static bool saveDataInJson(const T& data, std::string_view fileName, bool keepBackup = false) {
        return WriteText(Encode(data), fileName, keepBackup);
    }
    static bool WriteText(std::string_view text, std::string_view fileName, bool keepBackup = false);

    static bool IsJsonExists(std::string_view fileName);

    // Maintenance: deletes every file of the private directory, logging each path, so the next start
    // is a first start. The preference store and a local build-settings override are left alone.
    static void DeleteAllJsons();
};

}  // namespace game
