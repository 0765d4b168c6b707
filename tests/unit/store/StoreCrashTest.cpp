// Kills a process in the middle of a write-heavy session, again and again: the store file is
// never damaged and no write the process saw acknowledged is lost.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "CrashKill.h"
#include "StoreTestDir.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

namespace orbit {
namespace {
namespace fs = std::filesystem;

constexpr int kKills = 50;
constexpr int kKeys = 8;

std::string KeyName(int k) {
    return "key" + std::to_string(k);
}

// Counts up every key in turn, the string and float keys mirroring the int one; reports the
// round number once all of a round's writes returned.
void WriteSession(const fs::path& path, const test::AckPipe& acks) {
    auto store = SqliteStore::Open(path);
    if (store == nullptr)
        _exit(2);
    for (int round = store->GetInt("round") + 1;; ++round) {
        for (int k = 0; k < kKeys; ++k) {
            store->SetInt(KeyName(k), round);
            store->SetString(KeyName(k) + "-text", std::to_string(round));
        }
        store->SetFloat("money", float(round) * 0.5f);
        store->SetInt("round", round);
        acks.Report(round);
    }
}

TEST(StoreCrashTest, KillsAtRandomMomentsNeverDamageTheFileNorLoseAnAcknowledgedWrite) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a browser page has no second process to kill";
#endif
    test::StoreTestDir dir;
    const fs::path path = dir.File("settings.db");
    std::mt19937 rng(1234);
    int checks = 0, losses = 0, acknowledged = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::vector<int64_t> acks =
            test::RunAndKill([&](const test::AckPipe& pipe) { WriteSession(path, pipe); }, rng, 40);
        const int lastAck = acks.empty() ? 0 : int(acks.back());
        acknowledged += int(acks.size());
        Log::ClearCapture();
        auto store = SqliteStore::Open(path);
        ASSERT_NE(store, nullptr) << "kill " << kill;
        ASSERT_FALSE(Log::Contains("is damaged")) << "kill " << kill;
        const int round = store->GetInt("round");
        // A round is acknowledged once all its writes returned; the next may be part written.
        for (int k = 0; k < kKeys; ++k) {
            const int value = store->GetInt(KeyName(k));
            const std::string text = store->GetString(KeyName(k) + "-text", "");
            const bool ok = value >= lastAck && value >= round && value <= round + 1 &&
                            std::stoi(text.empty() ? "0" : text) >= lastAck;
            losses += ok ? 0 : 1;
            EXPECT_TRUE(ok) << "kill " << kill << ": " << KeyName(k) << " = " << value << ", round "
                            << round << ", acknowledged " << lastAck;
            checks += 2;
        }
        EXPECT_GE(round, lastAck) << "kill " << kill;
        EXPECT_GE(store->GetFloat("money"), float(lastAck) * 0.5f) << "kill " << kill;
        checks += 2;
    }
    std::cout << "store crash test: " << kKills << " kills, " << acknowledged
              << " acknowledged rounds, " << checks << " checks, " << losses << " losses\n";
    EXPECT_GT(acknowledged, 0) << "the child never got to write";
}

}  // namespace
}  // namespace orbit
