// The restaurant scene on the headless engine: the cost of one frame when the restaurant is at its
// busiest (three seated customers waiting, the waiter walking, every burner, machine and cooker
// working), and of a whole level played by the level bot from the Play button to the last tip.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Bootstrap.h"
#include "app/LevelBot.h"
#include "backend/headless/HeadlessBackend.h"
#include "context/PointScript.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/Time.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/MainFoodItem.h"
#include "kitchen/StorageLocationsScript.h"
#include "level/EprisodeManager.h"
#include "map/LevelStart.h"
#include "platform/Log.h"
#include "service/CustmersScript.h"
#include "service/WaiterScript.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game started in a scratch data directory, as the runner starts it.
class Game {
public:
    Game() {
        dir_ = std::filesystem::temp_directory_path() / ("sizzlora-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        platform::Log::SetEchoToStderr(false);
        app::BootOptions boot;
        boot.dataDir = dir_.string();
        std::string error;
        ok_ = app::Bootstrap::Start(boot, backend_, error);
        if (!ok_) std::fprintf(stderr, "restaurant_bench: %s\n", error.c_str());
    }
    ~Game() {
        app::Bootstrap::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }

    static void ChangeSave(const std::function<void(game::GameData&)>& change) {
        auto* store = game::GameDataManager::Instance();
        store->LoadJson();
        change(store->data);
        store->SaveJson();
    }

    // Play pressed on the map, the scene loaded, the instruction panel closed.
    static bool Play(int restaurant, int level) {
        auto load = game::LevelStart::Play(restaurant, level).load;
        if (!load) return false;
        while (!load->isDone) engine::Engine::Get().Step(kFrame);
        engine::Engine::Get().StepFor(0.7f, kFrame);
        // A level that asks for an upgrade shows the hint first.
        engine::Node* skip = engine::FindNodeByPath("Restourent1/Canvas/StoreSkipBtn");
        if (skip && skip->activeInHierarchy()) {
            engine::Input::Tap(skip);
            engine::Engine::Get().StepFor(0.7f, kFrame);
        }
        engine::Node* play = engine::FindNodeByPath("Restourent1/Canvas/instructionPanel/content/PlayBtn");
        return play && engine::Input::Tap(play) == play;
    }

private:
    engine::HeadlessBackend backend_;
    std::filesystem::path dir_;
    bool ok_ = false;
};

template <class T>
void SetLevel(std::vector<T>& items, const std::string& name, int level) {
    for (auto& item : items)
        if (item.itemName == name) item.CurrentLevel = level;
}

int WaitingCustomers() {
    int n = 0;
    for (auto* c : engine::FindObjectsOfType<game::CustmersScript>())
        if (c->isOrderPlaced && !c->isOrderComplete) ++n;
    return n;
}

// Keeps every appliance at work and the waiter on the move between two far points.
class KeepBusy {
public:
    KeepBusy() {
        for (auto* p : engine::FindObjectsOfType<game::MainFoodItem>())
            if (p->ReadyTime > 0) producers_.push_back(p);
        for (auto* s : engine::FindObjectsOfType<game::ItemsProcessingScript>())
            if (s->isunlocked && s->ProcessingTime > 0) burners_.push_back(s);
        spots_ = engine::FindObjectsOfType<game::StorageLocationsScript>();
        waiter_ = engine::FindObjectOfType<game::WaiterScript>();
        const std::string kitchen = "Restourent1/Canvas/floor/kitchen/";
        ends_[0] = engine::FindNodeByPath(kitchen + "egg")->GetComponent<game::PointScript>();
        ends_[1] = engine::FindNodeByPath(kitchen + "dustbin")->GetComponent<game::PointScript>();
    }
    void operator()() {
        for (auto* p : producers_)
            if (!p->IsInProcess && p->currentItems >= p->Maxitems) p->OnItemDeliver();
        for (auto* s : burners_) {
            if (s->isHasItem && !s->isItemReadyToNextProcess) continue;
            s->OnItemDeliver();
            s->OnItemRecive(0);
        }
        for (auto* spot : spots_)
            if (!spot->isfree) spot->OnItemDeliver();
        if (waiter_->queuedPoints() == 0 && !waiter_->onTheWay()) waiter_->AddPointToList(ends_[next_ ^= 1]);
    }
    std::size_t working() const { return producers_.size() + burners_.size(); }

private:
    std::vector<game::MainFoodItem*> producers_;
    std::vector<game::ItemsProcessingScript*> burners_;
    std::vector<game::StorageLocationsScript*> spots_;
    game::WaiterScript* waiter_ = nullptr;
    game::PointScript* ends_[2] = {};
    int next_ = 0;
};

// Level 31 with everything of the menu in the kitchen, both burners, every storage spot and counter
// space, and three customers waiting. False when it cannot be reached.
bool StartBusyLevel() {
    Game::ChangeSave([](game::GameData& d) {
        auto& shop = d.restorent[0].shop;
        SetLevel(shop.appliances, "stove", 2);
        SetLevel(shop.appliances, "storage", 4);
        SetLevel(shop.appliances, "emptyspace", 2);
        d.playerData.stats.currentSupplies = 100;
        d.restorent[0].eprisode[30].isTutorialCompleted = true;  // the busy level, not its tutorial
    });
    if (!Game::Play(1, 31)) return false;
    // Customers keep waiting however long the benchmark runs.
    game::GameManager::Instance()->isNoAngeryBoostActive = true;
    for (int frame = 0; WaitingCustomers() < 3; ++frame) {
        if (frame > 60 * 30) return false;
        engine::Engine::Get().Step(kFrame);
    }
    return true;
}

// Street life and video offers: 1 both on (as shipped), 0 both off, 2 street life only, 3 offers only;
// the differences are what they cost a frame.
void SwitchAmbience(int which) {
    const bool street = which == 1 || which == 2, offers = which == 1 || which == 3;
    for (const char* path : {"Restourent1/Canvas/street", "Restourent1/Canvas/cars"})
        if (engine::Node* n = engine::FindNodeByPath(path)) n->SetActive(street);
    for (const char* path : {"Restourent1/Canvas/sideOffers", "Restourent1/Canvas/sideOffersHandler"})
        if (engine::Node* n = engine::FindNodeByPath(path)) n->SetActive(offers);
}

// Kept out of line so an instruction counter can count the frames alone, e.g.
//   valgrind --tool=callgrind --toggle-collect='*BusyFrame*' restaurant_bench
//            --benchmark_filter='BM_BusyRestaurantFrames/1$'
[[gnu::noinline]] void BusyFrame(engine::Engine& engine) { engine.Step(kFrame); }

void BM_BusyRestaurantFrame(benchmark::State& state) {
    Game game;
    if (!game.ok()) return state.SkipWithError("the game did not start");
    if (!StartBusyLevel()) return state.SkipWithError("three customers never sat down at level 31");
    const int ambience = static_cast<int>(state.range(0));
    SwitchAmbience(ambience);
    auto busy = std::make_unique<KeepBusy>();
    (*busy)();
    auto* ctrl = engine::FindObjectOfType<game::EprisodeManager>();
    engine::Engine& engine = engine::Engine::Get();
    long frames = 0;
    int waiting = 0, restarts = 0;
    for (auto _ : state) {
        BusyFrame(engine);
        if (++frames % 30 != 0) continue;
        state.PauseTiming();
        waiting += WaitingCustomers();
        // The level clock runs out after a few thousand frames: start the level again.
        if (ctrl->RemainingTime() < 5) {
            if (!StartBusyLevel()) return state.SkipWithError("the level did not start again");
            SwitchAmbience(ambience);
            ctrl = engine::FindObjectOfType<game::EprisodeManager>();
            busy = std::make_unique<KeepBusy>();
            ++restarts;
        }
        (*busy)();
        state.ResumeTiming();
    }
    state.counters["waiting"] =
        frames >= 30 ? static_cast<double>(waiting) / static_cast<double>(frames / 30) : 0;
    state.counters["working"] = static_cast<double>(busy->working());
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_BusyRestaurantFrame)->Arg(1)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The same frames, a fixed number of them (a minute of play, so the offers come and go), for counting
// instructions: the machine's load does not change those.
void BM_BusyRestaurantFrames(benchmark::State& state) { BM_BusyRestaurantFrame(state); }
BENCHMARK(BM_BusyRestaurantFrames)
    ->Arg(1)
    ->Arg(0)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(3600)
    ->Unit(benchmark::kMicrosecond);

// A level from Play to the last tip; the save is reloaded and written on every delivery on the way.
void BM_WholeLevel(benchmark::State& state) {
    Game game;
    if (!game.ok()) return state.SkipWithError("the game did not start");
    const int level = static_cast<int>(state.range(0));
    double simulated = 0;
    long taps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game::ChangeSave([](game::GameData& d) { d.playerData.stats.currentSupplies = 100; });
        state.ResumeTiming();
        const double start = engine::Time::time;
        if (!Game::Play(1, level)) return state.SkipWithError("the level did not start");
        app::LevelBot bot(1);
        if (!bot.PlayToEnd(300)) return state.SkipWithError("the level did not end");
        simulated += engine::Time::time - start;
        taps += static_cast<long>(bot.tapped().size());
    }
    state.counters["game_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["taps"] =
        benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kAvgIterations);
    // Game seconds played per second of the machine.
    state.counters["speedup"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevel)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

// Play pressed to the instruction panel: the save charged, the scene built and prepared over its
// loading frames, every upgrade checker applying its stored level.
void BM_LevelStart(benchmark::State& state) {
    Game game;
    if (!game.ok()) return state.SkipWithError("the game did not start");
    for (auto _ : state) {
        state.PauseTiming();
        Game::ChangeSave([](game::GameData& d) { d.playerData.stats.currentSupplies = 100; });
        state.ResumeTiming();
        const game::LevelStart::Result start = game::LevelStart::Play(1, 1);
        const auto& load = start.load;
        if (!load) return state.SkipWithError(start.message.c_str());
        while (!load->isDone) engine::Engine::Get().Step(kFrame);
        engine::Engine::Get().Step(kFrame);
    }
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
