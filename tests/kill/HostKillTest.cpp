// Kill tests of the real host: torquella runs headless with a script that buys
// heroes in the showroom, parts in the garage or levels on the track map,
// races for coins, or saves the car with Go, and is ended with SIGKILL at
// random moments while it writes. After each kill the folder is checked:
//   - "UserDefault.sqlite" opens and passes SQLite's integrity check, and was
//     never moved aside as damaged;
//   - balance and flags: no flag is lost, a new flag either paid its price or
//     came free with a bought hero, no coins were taken without their flag
//     (the flag is stored before the coins), a bought hero has its gifts, and
//     coins grow only by what the round could have earned;
//   - every saved car file parses, names catalogue parts and three canvas
//     images that exist and decode.
// The next round starts the host again on the same folder, so the state of
// one kill is what the next run reads; after a few kills a fresh folder
// starts. A last clean run on each folder shows the game starts on it
// without complaint.
//
// Kill moments follow the writes: a clean calibration run of each scenario
// counts its writes (each one creates a journal or a temporary file in the
// folder, seen through inotify) and times them; a kill then waits for a random
// one of those writes and lands a random fraction of a write's time after its
// start, or, one time in four, at a random moment of the calibrated run.
//
// TQ_KILLS sets the number of kills over all scenarios (100 by default),
// TQ_KILL_LANES the folders each scenario works in at once, TQ_KILL_SEED
// repeats a run.
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "KillProcess.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace tq::kill;

namespace {

// The host to kill: TQ_KILL_HOST, or this build's (a long run can use a copy
// while the build moves on).
std::string hostBinary() {
    const char* h = std::getenv("TQ_KILL_HOST");
    return h && *h ? h : std::string(TQ_BIN_DIR) + "/torquella";
}

std::string resourcesDir() {
    const char* r = std::getenv("TQ_E2E_RESOURCES");
    return r && *r ? r : TQ_RESOURCES_DIR;
}

// The host runs at a quarter of the 1280 x 720 design size: the game lays
// itself out for any frame, and small frames draw fast. Script coordinates
// below are given at 1280 x 720 and scaled.
constexpr float kScale = 0.25f;
constexpr const char* kFrame = "320x180";
constexpr int kStartBalance = 100000;

// ---- What the catalogues say ----

struct Catalogue {
    std::map<std::string, int> price;                                  // every item id
    std::map<std::string, std::pair<std::string, std::string>> gifts;  // hero id: body and wheel ids
    std::set<int> bodies, wheels, motors;                              // part numbers
    std::set<std::string> accessories;                                 // frame names: "<id>.png"
    std::map<int, int> trackCoins;                                     // coins on each track

    static const Catalogue& get() {
        static const Catalogue c = load();
        return c;
    }

  private:
    static Catalogue load() {
        Catalogue c;
        auto& files = eng::FileUtils::getInstance();
        auto entries = [&](const char* file) {
            return files.getValueVectorFromFile(resourcesDir() + "/" + file);
        };
        auto field = [](const eng::ValueMap& m, const char* key) {
            auto it = m.find(key);
            return it == m.end() ? eng::Value() : it->second;
        };
        auto number = [](const std::string& id) { return std::atoi(id.substr(id.rfind('_') + 1).c_str()); };
        for (const char* file : {"heroes.plist", "levels.plist", "bodys.plist", "wheels.plist",
                                 "engines.plist", "accessories.plist"}) {
            for (const eng::Value& v : entries(file)) {
                if (v.getType() != eng::Value::Type::MAP) continue;
                const eng::ValueMap& e = v.asValueMap();
                const std::string id = field(e, "id").asString();
                c.price[id] = field(e, "price").asInt();
                const std::string name = file;
                if (name == "heroes.plist")
                    c.gifts[id] = {field(e, "car_id").asString(), field(e, "wheel_id").asString()};
                if (name == "bodys.plist") c.bodies.insert(field(e, "spriteNum").asInt());
                if (name == "wheels.plist") c.wheels.insert(number(id));
                if (name == "engines.plist") c.motors.insert(number(id));
            }
        }
        for (int track = 1; track <= 5; ++track) {
            std::ifstream in(resourcesDir() + "/tracks/track-" + std::to_string(track) + ".json");
            std::stringstream text;
            text << in.rdbuf();
            rapidjson::Document doc;
            doc.Parse(text.str().c_str());
            if (!doc.HasParseError() && doc.IsObject() && doc.HasMember("coins") && doc["coins"].IsArray())
                c.trackCoins[track] = static_cast<int>(doc["coins"].Size());
        }
        return c;
    }
};

// ---- The store ----

struct Store {
    bool present = false;
    std::string problem;  // empty when the store opened and checked
    int balance = 0;
    std::set<std::string> flags;  // catalogue ids stored as true
    std::map<std::string, std::string> values;
};

// Opens the store as the game does (a hot journal left by the kill is rolled
// back) and reads it whole.
Store readStore(const std::string& dir) {
    Store s;
    const std::string path = dir + "/UserDefault.sqlite";
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt") != std::string::npos)
            s.problem = "the store was moved aside as damaged: " + e.path().filename().string();
    if (!fs::exists(path)) {
        if (s.problem.empty()) s.problem = "no store";
        return s;
    }
    s.present = true;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        s.problem = std::string("the store does not open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return s;
    }
    auto rows = [&](const char* sql, auto&& each) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            s.problem += std::string(sql) + ": " + sqlite3_errmsg(db) + "; ";
            return;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) each(st);
        if (rc != SQLITE_DONE) s.problem += std::string(sql) + ": " + sqlite3_errmsg(db) + "; ";
        sqlite3_finalize(st);
    };
    auto text = [](sqlite3_stmt* st, int col) {
        const unsigned char* t = sqlite3_column_text(st, col);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    std::string verdict;
    rows("PRAGMA integrity_check", [&](sqlite3_stmt* st) { verdict += text(st, 0); });
    if (verdict != "ok") s.problem += "integrity check: " + verdict;
    const auto& catalogue = Catalogue::get();
    bool hasBalance = false;
    rows("SELECT key, value FROM kv", [&](sqlite3_stmt* st) {
        const std::string key = text(st, 0);
        s.values[key] = text(st, 1);
        if (key == "coins") {
            s.balance = sqlite3_column_int(st, 1);
            hasBalance = true;
        }
        if (catalogue.price.count(key) && sqlite3_column_int64(st, 1) != 0) s.flags.insert(key);
    });
    if (!hasBalance) s.problem += "no balance stored; ";
    sqlite3_close(db);
    return s;
}

void seedStore(const std::string& dir) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((dir + "/UserDefault.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    const std::string sql =
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value);"
        "INSERT OR REPLACE INTO kv VALUES('coins', " +
        std::to_string(kStartBalance) + ");";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// ---- The saved cars ----

// Problems of the saved car files in `dir`; empty when every one is whole.
std::string checkCars(const std::string& dir, int* cars = nullptr) {
    const auto& catalogue = Catalogue::get();
    std::string problems;
    int count = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        int hero = 0;
        char tail[8] = {0};
        if (std::sscanf(name.c_str(), "level-1.0-%d.%7s", &hero, tail) != 2 || std::string(tail) != "plist")
            continue;
        ++count;
        const eng::ValueMap car = eng::FileUtils::getInstance().getValueMapFromFile(e.path().string());
        auto number = [&](const char* key, int& out) {
            auto it = car.find(key);
            if (it == car.end() || (it->second.getType() != eng::Value::Type::INTEGER &&
                                    it->second.getType() != eng::Value::Type::DOUBLE &&
                                    it->second.getType() != eng::Value::Type::FLOAT)) {
                problems += name + " lacks " + key + "; ";
                return false;
            }
            out = it->second.asInt();
            return true;
        };
        if (car.empty()) {
            problems += name + " does not parse; ";
            continue;
        }
        int rand = 0, n = 0;
        for (const char* key : {"body1", "body2", "body3"})
            if (number(key, n) && n != 0 && !catalogue.bodies.count(n))
                problems += name + " names body " + std::to_string(n) + "; ";
        for (const char* key : {"wheel_left", "wheel_right"})
            if (number(key, n) && !catalogue.wheels.count(n))
                problems += name + " names wheel " + std::to_string(n) + "; ";
        if (number("engine", n) && !catalogue.motors.count(n))
            problems += name + " names motor " + std::to_string(n) + "; ";
        if (!number("rand", rand)) continue;
        for (int layer = 1; layer <= 3; ++layer) {
            const std::string image = std::to_string(hero) + "-canvas" + std::to_string(layer) + "-" +
                                      std::to_string(rand) + ".png";
            eng::Image decoded;
            if (!fs::exists(dir + "/" + image))
                problems += name + " names " + image + ", which is missing; ";
            else if (!decoded.initWithFile(dir + "/" + image) || decoded.getWidth() <= 0)
                problems += name + " names " + image + ", which does not decode; ";
        }
    }
    if (cars) *cars = count;
    return problems;
}

// Files of hero 1's car that no car file names, or half-written ones.
std::string leftovers(const std::string& dir) {
    const std::string file = dir + "/level-1.0-1.plist";
    const eng::ValueMap car =
        fs::exists(file) ? eng::FileUtils::getInstance().getValueMapFromFile(file) : eng::ValueMap();
    auto rand = car.find("rand");
    const std::string named = rand == car.end() ? "" : "-" + std::to_string(rand->second.asInt()) + ".png";
    std::string out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        const bool canvas = name.rfind("1-canvas", 0) == 0;
        if (name.find(".tmp-") != std::string::npos ||
            (canvas && (named.empty() || name.size() < named.size() ||
                        name.compare(name.size() - named.size(), named.size(), named) != 0)))
            out += name + " left behind; ";
    }
    return out;
}

// ---- The scenarios ----

enum class Scenario { Showroom, Garage, Map, Race };

const char* nameOf(Scenario s) {
    switch (s) {
        case Scenario::Showroom:
            return "showroom";
        case Scenario::Garage:
            return "garage";
        case Scenario::Map:
            return "map";
        case Scenario::Race:
            return "race";
    }
    return "";
}

constexpr int kRaceTrack = 1;

// One round's input, written against the store the round starts from so that
// each round buys what is still for sale.
class ScriptWriter {
  public:
    void tap(int frame, float x, float y) {
        out_ << frame << " tap " << x * kScale << " " << y * kScale << "\n";
    }
    void drag(int frame, float x1, float y1, float x2, float y2, int frames) {
        out_ << frame << " drag " << x1 * kScale << " " << y1 * kScale << " " << x2 * kScale << " "
             << y2 * kScale << " " << frames << "\n";
    }
    void line(const std::string& text) { out_ << text << "\n"; }
    std::string text() const { return out_.str(); }

  private:
    std::ostringstream out_;
};

struct Round {
    std::vector<std::string> args;  // the host's, besides the common ones
    std::string script;
    int frames = 0;
    std::vector<std::string> buys;  // what the script buys, in order
};

// The first `count` ids of `ids` not yet flagged.
std::vector<std::string> forSale(const std::vector<std::string>& ids, const Store& store, size_t count) {
    std::vector<std::string> out;
    for (const auto& id : ids)
        if (out.size() < count && !store.flags.count(id)) out.push_back(id);
    return out;
}

Round roundFor(Scenario scenario, const Store& store) {
    Round r;
    ScriptWriter s;
    int f = 0;
    switch (scenario) {
        case Scenario::Showroom: {
            // The showroom opens on hero 1; each swipe turns one page; the
            // locked car's tap opens its item popup, whose buy button buys it.
            r.args = {"--open", "selection"};
            std::vector<std::string> heroes;
            for (int h = 4; h <= 10; ++h) heroes.push_back("hero_" + std::to_string(h));
            r.buys = forSale(heroes, store, 2);
            int page = 1;
            f = 40;
            for (const auto& id : r.buys) {
                const int hero = std::atoi(id.c_str() + 5);
                for (; page < hero; ++page, f += 70) s.drag(f, 900, 300, 500, 300, 20);
                s.tap(f += 30, 640, 200);
                s.tap(f += 80, 820, 195);
                f += 50;
            }
            break;
        }
        case Scenario::Garage: {
            // Hero 1's garage: wheels and motors from the belt, then Go, back, Go.
            r.args = {"--open", "garage:1"};
            const std::vector<std::pair<std::string, float>> wheels = {
                {"wheel_4", 871}, {"wheel_6", 1045}, {"wheel_10", 1219}};
            const std::vector<std::pair<std::string, float>> motors = {{"motor_2", 229}, {"motor_3", 370},
                                                                       {"motor_4", 546}, {"motor_5", 726},
                                                                       {"motor_6", 924}, {"motor_7", 1155}};
            auto buyFrom = [&](const std::vector<std::pair<std::string, float>>& belt, float y) {
                int bought = 0;
                for (const auto& [id, x] : belt) {
                    if (bought == 2 || store.flags.count(id)) continue;
                    s.tap(f, x, y);
                    s.tap(f += 50, 820, 195);
                    f += 50;
                    r.buys.push_back(id);
                    ++bought;
                }
            };
            s.tap(f = 40, 1214, 518);  // on to the wheels
            f += 120;
            buyFrom(wheels, 140);
            s.tap(f, 1214, 518);  // on to the motors
            f += 120;
            buyFrom(motors, 115);
            s.tap(f, 1213, 666);  // Go: the car saved, the track map
            s.line(std::to_string(f += 130) + " key back");
            s.tap(f += 40, 1213, 666);  // Go again: saved again
            f += 60;
            break;
        }
        case Scenario::Map: {
            // The map opens on Safari; each swipe centres the next level, whose
            // price button buys it.
            r.args = {"--open", "map"};
            const std::vector<std::string> levels = {"level_space", "level_christmas", "level_antarctica",
                                                     "level_village", "level_halloween"};
            r.buys = forSale(levels, store, 2);
            int at = 0;
            f = 40;
            for (const auto& id : r.buys) {
                const int index =
                    static_cast<int>(std::find(levels.begin(), levels.end(), id) - levels.begin()) + 1;
                for (; at < index; ++at, f += 80) s.drag(f, 900, 400, 400, 400, 20);
                s.tap(f += 20, 790, 150);
                f += 40;
            }
            break;
        }
        case Scenario::Race: {
            // Go held from the green light to the finish; the finish board's
            // collect button tapped until it takes; its coins land.
            r.args = {"--open", "race:" + std::to_string(kRaceTrack) + ":1"};
            s.line("290 down 1 " + std::to_string(1255 * kScale) + " " + std::to_string(40 * kScale));
            for (f = 4300; f <= 5100; f += 40) s.tap(f, 640, 120);
            f += 300;
            break;
        }
    }
    r.frames = f + 20;
    r.script = s.text();
    return r;
}

// Bought heroes whose free body or wheel is locked in `after`, besides those
// `before` says a purchase may still be storing or completing.
std::string lockedGifts(const Store& after, const Store* before) {
    std::string problems;
    for (const auto& [hero, gift] : Catalogue::get().gifts) {
        if (!after.flags.count(hero) || Catalogue::get().price.at(hero) == 0) continue;
        for (const std::string& g : {gift.first, gift.second}) {
            if (after.flags.count(g)) continue;
            if (before && (!before->flags.count(hero) || !before->flags.count(g))) continue;
            problems += hero + " was bought but its " + g + " is locked; ";
        }
    }
    return problems;
}

// What a round may leave: empty when `after` is a state the round could have
// been in between two writes, starting from `before`.
std::string judge(Scenario scenario, const Store& before, const Store& after) {
    const auto& c = Catalogue::get();
    std::string problems;
    for (const auto& f : before.flags)
        if (!after.flags.count(f)) problems += "flag " + f + " was lost; ";
    auto isGift = [&](const std::string& id) {
        for (const auto& [hero, gift] : c.gifts)
            if (after.flags.count(hero) && (gift.first == id || gift.second == id)) return true;
        return false;
    };
    // The new flags that cost coins, and what they cost.
    long long paid = 0;
    std::vector<int> prices;
    for (const auto& f : after.flags) {
        if (before.flags.count(f)) continue;
        if (isGift(f) && scenario == Scenario::Showroom) continue;
        if (scenario == Scenario::Showroom && f.rfind("hero_", 0) != 0)
            problems += "flag " + f + " set, neither bought nor given with its hero; ";
        paid += c.price.at(f);
        prices.push_back(c.price.at(f));
    }
    // A bought hero has its gifts, but for the one being bought, or one whose
    // purchase an earlier kill cut short and the showroom has not yet
    // completed (the clean run on each folder shows that it does).
    problems += lockedGifts(after, &before);
    const long long settled = static_cast<long long>(before.balance) - paid;
    const long long delta = after.balance - settled;
    if (scenario == Scenario::Race) {
        const int most = c.trackCoins.at(kRaceTrack) + 82;  // every coin of the track and the winner's reward
        if (!prices.empty()) problems += "items bought in a race; ";
        if (delta < 0 || delta > most)
            problems += "balance " + std::to_string(before.balance) + " became " +
                        std::to_string(after.balance) + ", beyond the 0 to " + std::to_string(most) +
                        " a race can earn; ";
    } else {
        // Every new flag paid, or the last one stored and its coins not yet taken.
        bool fits = delta == 0 || std::find(prices.begin(), prices.end(), delta) != prices.end();
        if (!fits) {
            std::string list;
            for (const auto& f : after.flags)
                if (!before.flags.count(f)) list += " " + f;
            problems += "balance " + std::to_string(before.balance) + " became " +
                        std::to_string(after.balance) + " with the new flags" +
                        (list.empty() ? " (none)" : list) + "; ";
        }
    }
    return problems;
}

// ---- One run of the host, watched and maybe killed ----

// The writes in a folder as they happen: every write of the game creates a
// file there first (SQLite's journal, or a temporary name renamed into place).
class WriteWatch {
  public:
    explicit WriteWatch(const std::string& dir) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_TO);
    }
    ~WriteWatch() {
        if (fd_ >= 0) close(fd_);
    }
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    /// Waits up to `millis` for events; counts the writes started and ended.
    void poll(int millis) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, millis) <= 0) return;
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + n;) {
                auto* e = reinterpret_cast<inotify_event*>(at);
                const auto now = Clock::now();
                if (e->mask & IN_CREATE) starts.push_back(now);
                if (e->mask & (IN_DELETE | IN_MOVED_TO)) ends.push_back(now);
                at += sizeof(inotify_event) + e->len;
            }
        }
    }

    std::vector<Clock::time_point> starts, ends;

  private:
    int fd_ = -1;
};

struct KillPlan {
    int afterWrite = 0;  // > 0: kill this long after the start of that write
    int delayMicros = 0;
    int atMicros = -1;  // >= 0: kill at this moment from the start
};

struct RunResult {
    bool killed = false;
    int status = -1;  // exit status when not killed
    double seconds = 0;
    std::vector<double> writeStarts;  // seconds from the start
    std::vector<double> writeTimes;   // seconds each write took (start to its end), where paired
};

// A process's exit status; minus the signal's number when a signal ended it.
int exitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
}

RunResult runHost(const std::string& state, const std::string& work, const Round& round,
                  const KillPlan& plan) {
    std::ofstream(work + "/input.txt") << round.script;
    std::vector<std::string> argv = {hostBinary(),     "--headless",
                                     "--frame",        kFrame,
                                     "--assets",       resourcesDir(),
                                     "--writable-dir", state,
                                     "--script",       work + "/input.txt",
                                     "--backend",      "http://127.0.0.1:1",
                                     "--seed",         "7",
                                     "--frames",       std::to_string(round.frames)};
    argv.insert(argv.end(), round.args.begin(), round.args.end());
    RunResult result;
    WriteWatch watch(state);
    Output output;
    output.stdoutFile = work + "/stdout.txt";
    output.stderrFile = work + "/stderr.txt";
    const auto start = Clock::now();
    const pid_t pid = spawn(argv, output);
    if (pid < 0) return result;
    auto micros = [&] {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    };
    int status = 0;
    for (;;) {
        watch.poll(2);
        if (waitpid(pid, &status, WNOHANG) == pid) {
            result.status = exitStatus(status);
            break;
        }
        const bool due = (plan.afterWrite > 0 && static_cast<int>(watch.starts.size()) >= plan.afterWrite) ||
                         (plan.atMicros >= 0 && micros() >= plan.atMicros);
        if (!due) continue;
        if (plan.afterWrite > 0) {
            const auto at = watch.starts[plan.afterWrite - 1] + std::chrono::microseconds(plan.delayMicros);
            std::this_thread::sleep_until(at);
        }
        result.killed = killAndReap(pid, &status);
        if (!result.killed) result.status = exitStatus(status);
        break;
    }
    watch.poll(0);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (size_t i = 0; i < watch.starts.size(); ++i) {
        result.writeStarts.push_back(std::chrono::duration<double>(watch.starts[i] - start).count());
        if (i < watch.ends.size())
            result.writeTimes.push_back(
                std::chrono::duration<double>(watch.ends[i] - watch.starts[i]).count());
    }
    return result;
}

// Lines of the host's log that say something went wrong with its files.
std::string fileComplaints(const std::string& stderrFile) {
    std::ifstream in(stderrFile);
    std::string out;
    for (std::string l; std::getline(in, l);) {
        const bool error = l.rfind("[E]", 0) == 0;
        const bool fileWarning =
            l.rfind("[W]", 0) == 0 &&
            (l.find("UserDefault") != std::string::npos || l.find("savedcar") != std::string::npos ||
             l.find("FileUtils") != std::string::npos || l.find("Image") != std::string::npos);
        if (error || fileWarning) out += l + "\n";
    }
    return out;
}

// ---- A scenario's kills ----

struct Calibration {
    int writes = 0;
    double lastWrite = 0;  // seconds from the start
    double firstWrite = 0;
    double writeTime = 0;  // median seconds a write takes
};

struct Tally {
    std::mutex mutex;
    int kills = 0, rounds = 0, folders = 0, faults = 0;
    int hotJournals = 0, strayTemporaries = 0;
};

class ScenarioKills {
  public:
    ScenarioKills(Scenario scenario, int kills, unsigned seed)
        : scenario_(scenario), kills_(kills), seed_(seed) {}

    void run(int lanes) {
        calibrate();
        if (::testing::Test::HasFatalFailure()) return;
        std::vector<std::thread> threads;
        std::vector<std::string> failures(lanes);
        for (int lane = 0; lane < lanes; ++lane) {
            const int quota = kills_ / lanes + (lane < kills_ % lanes ? 1 : 0);
            threads.emplace_back([this, lane, quota, &failures] { failures[lane] = runLane(lane, quota); });
        }
        for (auto& t : threads) t.join();
        for (const auto& f : failures)
            if (!f.empty()) ADD_FAILURE() << f;
        std::printf(
            "[ kills ] %s: %d kills in %d rounds on %d folders, %d left a hot journal, %d a stray "
            "temporary file; %d faults (seed %u)\n",
            nameOf(scenario_), tally_.kills, tally_.rounds, tally_.folders, tally_.hotJournals,
            tally_.strayTemporaries, tally_.faults, seed_);
        EXPECT_EQ(tally_.faults, 0);
        EXPECT_GE(tally_.kills, kills_);
    }

  private:
    // A clean run on a fresh folder: it must do what the round is for, and
    // tells how many writes it makes and when.
    void calibrate() {
        const std::string work = tq::test::makeTempDir(std::string("kill-host-") + nameOf(scenario_));
        const std::string state = work + "/state";
        fs::create_directories(state);
        seedStore(state);
        const Store before = readStore(state);
        const Round round = roundFor(scenario_, before);
        const RunResult r = runHost(state, work, round, {});
        ASSERT_EQ(r.status, 0) << "the calibration run failed; see " << work;
        const Store after = readStore(state);
        ASSERT_EQ(after.problem, "") << work;
        EXPECT_EQ(judge(scenario_, before, after), "") << work;
        for (const auto& id : round.buys)
            EXPECT_TRUE(after.flags.count(id)) << id << " was not bought; see " << work;
        int cars = 0;
        EXPECT_EQ(checkCars(state, &cars), "");
        if (scenario_ == Scenario::Garage) {
            EXPECT_EQ(cars, 1) << "Go saved no car; see " << work;
        }
        if (scenario_ == Scenario::Race) {
            EXPECT_GT(after.balance, before.balance + 7) << "no reward; see " << work;
        }
        EXPECT_EQ(fileComplaints(work + "/stderr.txt"), "") << work;
        ASSERT_GT(r.writeStarts.size(), 1u) << work;
        cal_.writes = static_cast<int>(r.writeStarts.size());
        cal_.firstWrite = r.writeStarts.front();
        cal_.lastWrite = r.writeStarts.back();
        std::vector<double> times = r.writeTimes;
        std::sort(times.begin(), times.end());
        cal_.writeTime = times.empty() ? 0.002 : times[times.size() / 2];
        std::printf(
            "[ kills ] %s: a clean round takes %.1f s and writes %d times between %.2f s and %.2f s "
            "(a write takes %.2f ms)\n",
            nameOf(scenario_), r.seconds, cal_.writes, cal_.firstWrite, cal_.lastWrite,
            1000 * cal_.writeTime);
    }

    KillPlan plan(std::mt19937& random) const {
        KillPlan p;
        if (std::uniform_int_distribution<int>(0, 3)(random) == 0) {
            std::uniform_real_distribution<double> at(0.5 * cal_.firstWrite, cal_.lastWrite + 0.1);
            p.atMicros = static_cast<int>(1e6 * at(random));
            return p;
        }
        int first = 1;
        // Half of a race's kills fall among the finish board's last dozen writes.
        if (scenario_ == Scenario::Race && std::uniform_int_distribution<int>(0, 1)(random))
            first = std::max(1, cal_.writes - 12);
        p.afterWrite = std::uniform_int_distribution<int>(first, cal_.writes)(random);
        const int span = std::clamp(static_cast<int>(2e6 * cal_.writeTime), 200, 20000);
        p.delayMicros = std::uniform_int_distribution<int>(0, span)(random);
        return p;
    }

    static constexpr int kKillsPerFolder = 4;

    std::string runLane(int lane, int quota) {
        std::mt19937 random(seed_ * 31 + static_cast<unsigned>(lane));
        std::string failures;
        int killed = 0, attempts = 0;
        while (killed < quota && attempts < 4 * quota + 4) {
            const std::string work = tq::test::makeTempDir(std::string("kill-host-") + nameOf(scenario_));
            const std::string state = work + "/state";
            fs::create_directories(state);
            seedStore(state);
            Store before = readStore(state);
            bool faulty = false;
            for (int k = 0; k < kKillsPerFolder && killed < quota && !faulty; ++attempts) {
                const Round round = roundFor(scenario_, before);
                const KillPlan p = plan(random);
                const RunResult r = runHost(state, work, round, p);
                if (r.killed) {
                    ++killed;
                    ++k;
                } else if (r.status != 0) {
                    failures += std::string(nameOf(scenario_)) +
                                ": the host ended with status (minus a signal's number) " +
                                std::to_string(r.status) + "; see " + work + "\n";
                    faulty = true;
                }
                int strays = 0;
                bool hot = false;
                for (const auto& e : fs::directory_iterator(state)) {
                    const std::string name = e.path().filename().string();
                    hot |= name == "UserDefault.sqlite-journal";
                    strays += name.find(".tmp-") != std::string::npos;
                }
                const Store after = readStore(state);
                std::string problems = after.problem;
                if (problems.empty()) problems = judge(scenario_, before, after);
                problems += checkCars(state);
                {
                    std::lock_guard<std::mutex> lock(tally_.mutex);
                    tally_.rounds += 1;
                    tally_.kills += r.killed;
                    tally_.hotJournals += r.killed && hot;
                    tally_.strayTemporaries += r.killed && strays > 0;
                    tally_.faults += !problems.empty();
                }
                if (!problems.empty()) {
                    char when[96];
                    if (p.afterWrite > 0)
                        std::snprintf(when, sizeof when, "%.3f ms after the start of write %d of %d",
                                      p.delayMicros / 1000.0, p.afterWrite, cal_.writes);
                    else
                        std::snprintf(when, sizeof when, "at %.3f s", p.atMicros / 1e6);
                    failures += std::string(nameOf(scenario_)) + " lane " + std::to_string(lane) +
                                ", killed " + (r.killed ? "" : "(not: it ran to its end) ") + when + ": " +
                                problems + " see " + work + "\n";
                    faulty = true;  // the folder stays as the kill left it
                }
                before = after;
            }
            if (faulty) continue;
            // The game starts on what the kills left, without complaint.
            Round restart = roundFor(scenario_, before);
            restart.script.clear();
            restart.frames = 30;
            const RunResult r = runHost(state, work, restart, {});
            std::string complaints = fileComplaints(work + "/stderr.txt");
            if (scenario_ == Scenario::Showroom) complaints += lockedGifts(readStore(state), nullptr);
            // The garage's load tidies what interrupted saves left: no temporaries, no unnamed images.
            if (scenario_ == Scenario::Garage) complaints += leftovers(state);
            if (r.status != 0 || !complaints.empty())
                failures += std::string(nameOf(scenario_)) +
                            ": the host started on a killed folder with status " + std::to_string(r.status) +
                            ": " + complaints + " see " + work + "\n";
            else
                fs::remove_all(work);
            std::lock_guard<std::mutex> lock(tally_.mutex);
            tally_.folders += 1;
        }
        return failures;
    }

    Scenario scenario_;
    int kills_;
    unsigned seed_;
    Calibration cal_;
    Tally tally_;
};

// The share of TQ_KILLS each scenario takes (a race round costs most).
int killsFor(Scenario s) {
    const int total = envInt("TQ_KILLS", 100);
    const int percent = s == Scenario::Race ? 10 : s == Scenario::Map ? 25 : s == Scenario::Garage ? 35 : 30;
    return std::max(1, total * percent / 100);
}

int lanesFor(Scenario s) {
    return envInt("TQ_KILL_LANES", s == Scenario::Race ? 4 : s == Scenario::Garage ? 3 : 2);
}

void killScenario(Scenario s) {
    setenv("LP_NUM_THREADS", "1", 0);  // one rendering thread per host: lanes run side by side
    ScenarioKills(s, killsFor(s), runSeed()).run(lanesFor(s));
}

}  // namespace

TEST(HostKill, ShowroomPurchasesSurviveKills) {
    killScenario(Scenario::Showroom);
}
TEST(HostKill, GaragePurchasesAndSavedCarsSurviveKills) {
    killScenario(Scenario::Garage);
}
TEST(HostKill, MapPurchasesSurviveKills) {
    killScenario(Scenario::Map);
}
TEST(HostKill, RaceCoinsAndRewardSurviveKills) {
    killScenario(Scenario::Race);
}
