// The settings store: cached reads (several per frame) and committed writes.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/Keys.h"
#include "framework/StoredList.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StorePath.h"

namespace {

// A store file in a fresh temporary directory, removed when the benchmark ends.
class BenchStoreFile {
public:
    // Seeds the three keys that the read benchmark looks up with stored values, so those reads do
    // not fall back to their defaults.
    BenchStoreFile() {
        // mkdtemp overwrites the X's in place with the name it chose, so this has to be a writable
        // string and is copied to dir_ only after the call.
        std::string pattern = std::filesystem::temp_directory_path() / "orbit-store-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            dir_ = pattern;
        // Muted while the store opens and is seeded, so log lines do not mix with the benchmark's
        // output.
        orbit::Log::SetStderrEnabled(false);
        store_ = orbit::SqliteStore::Open(dir_ / orbit::kStoreFileName);
        store_->SetString(Keys::GemsInSlot, "3,2,0,1,4,5");
        store_->SetFloat(Keys::Currency, 1500.0f);
        store_->SetInt(Keys::Level, 12);
        orbit::Log::SetStderrEnabled(true);
    }
    ~BenchStoreFile() {
        // Members are destroyed only after this body has run, so without the reset the store would
        // still be open while its folder is being deleted.
        store_.reset();
        std::error_code ec;
        // The error_code overload keeps a failed delete from throwing out of a destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    orbit::SqliteStore& Store() { return *store_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<orbit::SqliteStore> store_;
};

void BM_MemoryStoreGetInt(benchmark::State& state) {
    orbit::MemoryStore store;
    store.SetInt(Keys::Level, 12);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt(Keys::Level));
}
BENCHMARK(BM_MemoryStoreGetInt);

void BM_SqliteStoreCachedReadsOfAFrame(benchmark::State& state) {
    BenchStoreFile file;
    orbit::SqliteStore& store = file.Store();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(Keys::Level));
        benchmark::DoNotOptimize(store.GetFloat(Keys::Currency, Keys::CurrencyDefault));
        // The constructor seeds no value for this key, so this read covers the path that returns
        // the default.
        benchmark::DoNotOptimize(store.GetFloat(Keys::LockedGateMultiplier, 1.0f));
        benchmark::DoNotOptimize(store.GetString(Keys::GemsInSlot, Keys::GemsInSlotDefault));
    }
    // Four reads an iteration, so the reported rate is in reads rather than frames.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_SqliteStoreCachedReadsOfAFrame);

void BM_SqliteStoreSetFloat(benchmark::State& state) {
    BenchStoreFile file;
    orbit::SqliteStore& store = file.Store();
    float money = 0.0f;
    // Growing the amount gives the store a changed value to write, not the one it already holds.
    for (auto _ : state)
        store.SetFloat(Keys::Currency, money += 1.0f);
}
BENCHMARK(BM_SqliteStoreSetFloat);

void BM_SqliteStoreSetGemList(benchmark::State& state) {
    BenchStoreFile file;
    orbit::SqliteStore& store = file.Store();
    int level = 0;
    for (auto _ : state) {
        // The first entry cycles through 2 to 9 and then 1 (level 8 gives 9, level 9 gives 1), so
        // neighbouring writes differ while the entry stays one digit long.
        store.SetString(Keys::GemsInPool, StoredList::Join({++level % 9 + 1, 2, 3, 1, 2}));
    }
}
BENCHMARK(BM_SqliteStoreSetGemList);

}  // namespace
