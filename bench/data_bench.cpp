// The save is reloaded, changed and written on taps; this measures that cycle against a DOM library
// (the reference) and against the floor: a SIMD parse that touches every value plus one write and a rename.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <simdjson.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "data/GameDataManager.h"
#include "data/JsonCodec.h"
#include "data/SampleTree.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

namespace {

namespace fs = std::filesystem;

// The shipped defaults (SIZZLORA_ASSETS or the build's assets/) when present, else a generated tree
// of the same shape.
const std::string& DefaultsText() {
    // A function-local static runs this lambda on the first call only, and every later call
    // returns the same string. The benchmarks can therefore hold a reference to it and pay nothing
    // for loading inside their loops.
    static const std::string text = [] {
        const std::string shipped = platform::Resources::LoadText("GameData");
        game::GameData check;
        // The shipped text goes through a decode and an encode, so both branches yield text in the
        // form that Encode writes. An empty or undecodable asset falls through to the sample tree.
        if (!shipped.empty() && game::Decode(shipped, check)) return game::Encode(check);
        std::fprintf(stderr, "data_bench: no readable shipped GameData in %s, using a generated tree\n",
                     platform::Resources::AssetsDir().c_str());
        return game::Encode(game::testing::MakeSampleTree());
    }();
    return text;
}

// A scratch save directory, like the app's private directory.
struct SaveDir {
    fs::path dir;
    fs::path file;
    SaveDir() {
        // mkdtemp overwrites the X's in place, so the template must be a writable string. The
        // unique name keeps runs side by side apart.
        std::string tmpl = (fs::temp_directory_path() / "sizzlora-bench-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        file = dir / "GameData.json";
        // The save is written up front, so the first timed round already has a file to read.
        WriteReplacing(file, DefaultsText());
    }
    ~SaveDir() {
        // The error_code overload reports failure without throwing, as a destructor must not let
        // an exception escape.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Reads the whole file with one pread. The seek to the end gives the size, and pread takes its
    // own offset, so no seek back is needed. A file that can't be opened gives an empty string.
    static std::string Read(const fs::path& path) {
        std::string bytes;
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return bytes;
        const off_t size = ::lseek(fd, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(size));
        ::pread(fd, bytes.data(), bytes.size(), 0);
        ::close(fd);
        return bytes;
    }
    // One write to a temp file in the same directory, then a rename over the old file.
    static bool WriteReplacing(const fs::path& path, std::string_view bytes) {
        // A rename replaces its target in one step only within one file system, so the temp file
        // is a sibling of the save.
        const fs::path tmp = path.string() + ".tmp";
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return false;
        // A short write counts as failure: the rename is then skipped and the old save stays as it
        // was.
        const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::close(fd);
        return ok && ::rename(tmp.c_str(), path.c_str()) == 0;
    }
};

// The tree is decoded once before the loop, so only the encoding and the freeing of its string are
// timed.
void BM_Encode(benchmark::State& state) {
    game::GameData data;
    game::Decode(DefaultsText(), data);
    for (auto _ : state) {
        std::string text = game::Encode(data);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * DefaultsText().size()));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

// Each round starts from an empty GameData, so building and destroying the tree is part of the
// time. BM_DecodeInto leaves that out.
void BM_Decode(benchmark::State& state) {
    const std::string& text = DefaultsText();
    for (auto _ : state) {
        game::GameData data;
        const game::DecodeResult res = game::Decode(text, data);
        benchmark::DoNotOptimize(res.ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

// A reload over the previous tree reuses its memory, as the store does.
void BM_DecodeInto(benchmark::State& state) {
    const std::string& text = DefaultsText();
    game::GameData data;
    // Fills the tree before timing starts, so even the first timed round decodes over a previous
    // one.
    game::Decode(text, data);
    for (auto _ : state) {
        const game::DecodeResult res = game::DecodeInto(text, data);
        benchmark::DoNotOptimize(res.ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeInto)->Unit(benchmark::kMicrosecond);

// Two trees take turns through the swap: round 1 and round 2 each decode into an empty one, and
// from round 3 on the spare is the tree of two rounds before, whose memory can be reused.
void BM_CycleOurs(benchmark::State& state) {
    SaveDir save;
    game::GameData data;
    game::GameData spare;
    for (auto _ : state) {
        if (!game::DecodeInto(SaveDir::Read(save.file), spare)) state.SkipWithError("decode failed");
        std::swap(data, spare);
        data.playerData.stats.orderDlivers += 1;
        SaveDir::WriteReplacing(save.file, game::Encode(data));
    }
}
BENCHMARK(BM_CycleOurs)->Unit(benchmark::kMicrosecond);

// The game's own reload-modify-save: the store over platform Storage (atomic write, the previous save
// kept as GameData.json.bak by a hard link, fsync deferred to the background flusher).
void BM_CycleStore(benchmark::State& state) {
    SaveDir save;
    platform::Storage::Init({save.dir.string()});
    game::GameDataManager store;
    // An untimed first load, so the timed reloads run on a store that already went through one.
    store.LoadJson();
    for (auto _ : state) {
        store.LoadJson();
        store.data.playerData.stats.orderDlivers += 1;
        if (!store.SaveJson()) state.SkipWithError("save failed");
    }
    platform::Storage::Shutdown();
}
BENCHMARK(BM_CycleStore)->Unit(benchmark::kMicrosecond);

// Parses into a new document every round. ordered_json keeps the keys in file order, where the
// plain json type would sort them.
void BM_CycleNlohmannReference(benchmark::State& state) {
    SaveDir save;
    for (auto _ : state) {
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(SaveDir::Read(save.file));
        // A reference into the document, so the assignment below changes what dump() writes.
        auto& counter = doc["playerData"]["stats"]["orderDlivers"];
        counter = counter.get<int>() + 1;
        SaveDir::WriteReplacing(save.file, doc.dump());
    }
}
BENCHMARK(BM_CycleNlohmannReference)->Unit(benchmark::kMicrosecond);

// Visits the tree recursively and folds each value into a sum, so no value is skipped as unused.
// For {"a":[1,true,"xy"]} the key adds 1 and the array 1 + 1 + 2, giving 5. Null adds 0. The
// switch has already settled the type, which is what lets value_unsafe go without an error check.
std::uint64_t Touch(simdjson::dom::element e) {
    using simdjson::dom::element_type;
    switch (e.type()) {
        case element_type::OBJECT: {
            std::uint64_t sum = 0;
            const simdjson::dom::object object = e.get_object().value_unsafe();
            for (auto field : object) sum += field.key.size() + Touch(field.value);
            return sum;
        }
        case element_type::ARRAY: {
            std::uint64_t sum = 0;
            const simdjson::dom::array array = e.get_array().value_unsafe();
            for (auto v : array) sum += Touch(v);
            return sum;
        }
        case element_type::STRING:
            return e.get_string().value_unsafe().size();
        case element_type::INT64:
            return static_cast<std::uint64_t>(e.get_int64().value_unsafe());
        case element_type::UINT64:
            return e.get_uint64().value_unsafe();
        case element_type::DOUBLE:
            return static_cast<std::uint64_t>(e.get_double().value_unsafe());
        case element_type::BOOL:
            return e.get_bool().value_unsafe() ? 1 : 0;
        default:
            return 0;
    }
}

// Writes back the bytes it read, so the round holds no cost for changing or encoding a value. The
// parser lives outside the loop to keep its buffers between rounds.
void BM_CycleFloorSimdjson(benchmark::State& state) {
    SaveDir save;
    simdjson::dom::parser parser;
    for (auto _ : state) {
        const std::string bytes = SaveDir::Read(save.file);
        simdjson::dom::element root;
        if (parser.parse(bytes).get(root) != simdjson::SUCCESS) state.SkipWithError("parse failed");
        // The element points into the parser's memory, so it has to be walked before the next
        // parse reuses that.
        benchmark::DoNotOptimize(Touch(root));
        SaveDir::WriteReplacing(save.file, bytes);
    }
}
BENCHMARK(BM_CycleFloorSimdjson)->Unit(benchmark::kMicrosecond);

// The parts of the floor on their own: the file system's share and the SIMD parser's.
void BM_FloorIoOnly(benchmark::State& state) {
    SaveDir save;
    for (auto _ : state) {
        const std::string bytes = SaveDir::Read(save.file);
        SaveDir::WriteReplacing(save.file, bytes);
    }
}
BENCHMARK(BM_FloorIoOnly)->Unit(benchmark::kMicrosecond);

void BM_FloorParseOnly(benchmark::State& state) {
    // simdjson may read beyond the end of the text, and padded_string provides that room. The copy
    // is made once, outside the timing.
    const simdjson::padded_string bytes(DefaultsText());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(bytes).get(root) != simdjson::SUCCESS) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(Touch(root));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * DefaultsText().size()));
}
BENCHMARK(BM_FloorParseOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    platform::Log::SetEchoToStderr(false);
    // Besides reporting the size, this call builds the default text before any benchmark runs.
    std::fprintf(stderr, "data_bench: save of %zu bytes\n", DefaultsText().size());
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the flags it knows, so whatever is left is a mistyped or foreign
    // argument and ends the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
