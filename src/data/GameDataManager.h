#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "data/GameData.h"
#include "engine/Component.h"
#include "engine/Singleton.h"

namespace game {

// The one owner of the save-data tree for the whole run. At creation it upgrades an older save when
// the app's version changed, then loads the save, or on the very first start writes the defaults out
// as the save. Everyone else reads `data` and changes the save through Change().
//
// The save never loses progress: writes are atomic and keep the previous save as GameData.json.bak;
// a save that cannot be read or played (see WhyUnplayable), or is not a regular file, is moved aside
// (GameData.json.corrupt-<time>) and the newest good copy is used instead (this run's last save, then
// the backup, then the shipped defaults); a failed write keeps the old file and is tried again by the
// next save, and SavesFailing() tells the banner meanwhile.
class GameDataManager : public engine::Component {
public:
    // The registered store; if none registered yet, the first store found in the loaded scenes.
    static GameDataManager* Instance();

    // Before the start-up step: the shipped defaults when the scene configured them, else they are
    // read from the resource "GameData". Afterwards: the save.
    GameData data;
    // Legacy records of the separate-file save and the previous single-file save, read by upgrades.
    Map map;
    ShopData shopData;
    PlayerData playerData;
    GameData oldData;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Replaces `data` with the save. Records reached through `data` before the call are stale after it.
    // False when the save had to be recovered from an older copy (logged).
    bool LoadJson();
    // Writes `data` as the save. False when the write failed: the previous save stays, the failure is
    // logged, and until a save succeeds LoadJson() keeps returning what this call tried to write.
    bool SaveJson();
    bool isJsonExists() const;

    // The one way to change the save: reloads it, runs `change` on `data`, saves, in that order.
    // Inside `change` the tree is the caller's alone: a reload, a save or another change there is
    // refused (logged), so code that may touch the save runs before or after, never inside. True
    // when the save was written.
    bool Change(const std::function<void(GameData&)>& change);
    // The same, but only saved when `change` returns true; a change that returns false must leave
    // `data` as it found it.
    bool ChangeIf(const std::function<bool(GameData&)>& change);
    // A purchase: what is paid and what it buys are one change, written in one save or not made at
    // all. Like ChangeIf, but when the save cannot be written the tree is put back as it was (the
    // banner tells the player); a later save never writes it. True when bought and saved.
    bool Purchase(const std::function<bool(GameData&)>& change);
    // A save from elsewhere (an imported file) checked exactly as LoadJson checks the save: decoded,
    // trimmed to the game, playable. False with the reason in `why`; `into` is then left alone.
    bool CheckSave(std::string_view text, GameData& into, std::string& why);
    // Reads the save into `oldData` (with the same recovery as LoadJson), leaving `data` alone.
    bool GetOldData();
    // Legacy readers; false (logged, the record untouched) when the file is missing or unreadable.
    bool LoadResturantOldJson();
    bool LoadMapOldJson();
    bool LoadShopOldJson();
    bool LoadPlayerDataOldJson();
    // Replaces `data` with the shipped defaults of the resource "GameData".
    bool LoadDefaultJson();

    // True from a save that could not be written until the next one that could (the banner
    // "progress is not being saved" shows while it is).
    bool SavesFailing() const { return savesFailing_; }
    // Saves written by this store, for the checks of how often the game writes.
    int SavesWritten() const { return savesWritten_; }

    // Decode every encoded save before it replaces the file (on in debug builds; tests turn it on).
    static void SetVerifyWrites(bool on);

    static constexpr std::string_view kVersionKey = "ApplicationCurrentVersion";
    // A loaded save never keeps more than the shipped game has, nor more than these.
    static constexpr std::size_t kMostLevels = 60;
    static constexpr std::size_t kMostAchievements = 64;

private:
    enum class Source { File, Session, Backup, None };

    void StartUp();
    void Upgrade();
    void UpgradeFromSeparateFiles();
    void UpgradeFromOlderSave();
    void PatchRestaurant2Level40();
    bool HasSave() const;
    Source ReadSave(GameData& into, std::size_t restaurantsNeeded);
    bool DecodeOver(std::string_view text, GameData& into, std::string& why, std::size_t restaurantsNeeded);
    std::size_t RestaurantsNeeded() const;
    void KeepWritten(bool exact);
    void TrimToTheGame(GameData& tree) const;
    void SetAside(const std::string& name, const std::string& why);
    void UseDefaults();
    bool RefusedInsideChange(const char* what) const;

    static engine::Singleton<GameDataManager> _instance;
    static bool verifyWrites;

    GameData spare_;               // the tree before the last load; the next load reuses its memory
    bool spareIsLatest_ = false;   // spare_ is exactly what latest_ decodes to (kept by SaveJson)
    GameData defaults_;            // the shipped defaults, for when no copy of the save can be read
    std::string latest_;           // the newest save text of this run, read or written
    std::string spareText_;        // memory for the next save's text
    bool writePending_ = false;    // latest_ has not reached the disk yet
    bool fileUnreadable_ = false;  // GameData.json could not be read nor moved aside
    bool savesFailing_ = false;    // the last SaveJson failed
    int savesWritten_ = 0;
    bool changing_ = false;  // inside a Change()
};

}  // namespace game
