/*
 * Plays one scene end to end: starts a simulator and the players as child processes, registers as
 * trainer over UDP, sets the scene up, follows its cycles, then shuts everything down and turns
 * the output into a Scene_Result. Scene_Trainer holds the trainer's socket and the latest cycle
 * seen, and drains the players' debug sockets whenever it waits. The parsers run after the
 * processes have been stopped, because the ground truth, the event log and the step reports are
 * read as finished text. Scene_Result's lookups then take a player by its position in the scene
 * and translate it to a ground-truth key.
 */
#include "scenario_harness.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "e2e_helpers.h"
#include "process_runner.h"
#include "udp_test_peer.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long the scene may wait for one answer of the simulator, a player's
// registration or the trainer's registration; only reached on failure.
const auto ANSWER_LIMIT = std::chrono::seconds(10);

// Cuts the datagram at its first NUL. Without one, find gives npos and the whole text is kept.
// Exact comparisons such as the one with "(init ok)" depend on this.
std::string text_of(const std::string& datagram) {
    return datagram.substr(0, datagram.find('\0'));
}

bool starts_with(const std::string& s, const std::string& head) {
    return s.compare(0, head.size(), head) == 0;
}

// Brings an angle into (-180, 180]. fmod leaves a value strictly between -360 and 360, so one
// correction by a full turn is enough: 270 becomes -90, and -180 becomes 180.
double normalize_deg(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d <= -180.0)
        d += 360.0;
    return d;
}

// The trainer's side of the scene: sends commands, reads answers and keeps
// track of the cycle from the global views; every player's debug pictures
// are collected meanwhile.
class Scene_Trainer {
public:
    // The trainer keeps references to all three containers, so they must outlive it, and
    // `pictures` needs an entry for each debug socket before the first await.
    Scene_Trainer(int port, std::vector<std::unique_ptr<Udp_Test_Peer>>& debug,
                  std::vector<std::vector<std::string>>& pictures, std::string& transcript)
        : port_(port), debug_(debug), pictures_(pictures), transcript_(transcript) {}

    // Stays -1 until await has read the first global view; only await moves it on.
    long cycle() const { return cycle_; }

    void send(const std::string& text) {
        transcript_ += "SEND " + text + "\n";
        peer_.send_to(port_, text);
    }

    // Reads messages until one satisfies `wanted` (returned in `got`) or the
    // limit has passed.
    template <class Wanted>
    bool await(Wanted wanted, std::string& got, Clock::duration limit) {
        // Messages that do not satisfy `wanted` are consumed and not kept for a later await, so a
        // caller must not wait for one message while another it needs may arrive first. On a
        // timeout `got` is left as it was.
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            collect_pictures();
            std::string data;
            if (!peer_.receive(&data, 20000))
                continue;
            const std::string text = text_of(data);
            long t = 0;
            // The cycle is updated before `wanted` sees the message, so cycle() already matches
            // the text that ends the wait. Global views and the parameter messages stay out of the
            // transcript, which would otherwise bury the answers a failure is diagnosed from.
            if (std::sscanf(text.c_str(), "(see_global %ld", &t) == 1)
                cycle_ = t;
            else if (!starts_with(text, "(server_param") && !starts_with(text, "(player_"))
                transcript_ += "RECV " + text + "\n";
            if (wanted(text)) {
                got = text;
                return true;
            }
        }
        return false;
    }

    // Sends a command and waits for its "(ok ..." or "(error ..." answer.
    bool command(const std::string& text, std::string& answer) {
        send(text);
        // An "(error ..." answer also counts as success here: true only means that an answer came,
        // and the caller has to look at its text.
        return await(
            [](const std::string& m) {
                return starts_with(m, "(ok ") || starts_with(m, "(error ");
            },
            answer, ANSWER_LIMIT);
    }

    void collect_pictures() {
        for (std::size_t i = 0; i < debug_.size(); ++i) {
            std::string data;
            // A limit of 0 takes what has already arrived and goes on, so draining the sockets
            // does not hold up the trainer's own messages.
            while (debug_[i]->receive(&data, 0))
                pictures_[i].push_back(data);
        }
    }

private:
    int port_;
    Udp_Test_Peer peer_;
    std::vector<std::unique_ptr<Udp_Test_Peer>>& debug_;
    std::vector<std::vector<std::string>>& pictures_;
    std::string& transcript_;
    long cycle_ = -1;
};

// Splits at white space only, with no quoting: "after 3 put_to -5 0" becomes five arguments, and a
// single argument cannot contain a space.
void push_words(std::vector<std::string>& args, const std::string& text) {
    std::istringstream words(text);
    for (std::string w; words >> w;)
        args.push_back(w);
}

// Builds the player's command line in two parts, divided by "--": first the options that describe
// the scene, then the connection, team and debug options. The words of the skill, the prelude and
// the view follow their option as separate arguments.
std::vector<std::string> player_arguments(const Scene& scene, const Scene_Player& p, int port,
                                          int debug_port, const std::string& truth) {
    std::vector<std::string> args = {"--skill"};
    push_words(args, p.skill);
    if (p.repeat)
        args.push_back("--repeat");
    if (p.watch_ball)
        args.push_back("--watch-ball");
    if (!p.prelude.empty()) {
        args.push_back("--prelude");
        push_words(args, p.prelude);
    }
    args.push_back("--truth");
    args.push_back(truth);
    // Passed on only when it differs from zero, whereas the simulator is given the value in every
    // scene. The stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
    if (scene.min_dash_power != 0) {
        std::ostringstream power;
        power << scene.min_dash_power;
        args.push_back("--min-dash-power");
        args.push_back(power.str());
    }
    args.push_back("--view");
    push_words(args, p.view);
    for (const char* a : {"--", "-h", "127.0.0.1", "-p"})
        args.push_back(a);
    args.push_back(std::to_string(port));
    args.push_back("-t");
    args.push_back(p.team);
    if (p.goalie)
        args.push_back("-g");
    args.push_back("-d");
    args.push_back("-H");
    args.push_back("127.0.0.1");
    args.push_back("-P");
    args.push_back(std::to_string(debug_port));
    return args;
}

// Distinct free loopback ports.
std::vector<int> free_ports(std::size_t n) {
    std::vector<int> ports;
    while (ports.size() < n) {
        const int p = free_udp_port();
        // A result that is not positive, or a port already in the list, is dropped and another is
        // asked for, so the loop ends only once n different ports are found.
        bool fresh = p > 0;
        for (int q : ports)
            fresh = fresh && q != p;
        if (fresh)
            ports.push_back(p);
    }
    return ports;
}

} // namespace

// The scan runs to the end on purpose: when several lines carry the same cycle, the last one
// counts. The pointer leads into `truth` and is valid only while that vector is unchanged.
const Truth_Line* Scene_Result::at(long cycle) const {
    const Truth_Line* found = nullptr;
    for (const Truth_Line& line : truth)
        if (line.cycle == cycle)
            found = &line;
    return found;
}

// `i` is the player's position in the scene's list, not its uniform number; `keys` translates it.
// The result is null for an unknown position, a cycle without a line, or a line that lacks the
// player, so callers have to check it.
const Truth_Object* Scene_Result::player(std::size_t i, long cycle) const {
    const Truth_Line* line = at(cycle);
    if (line == nullptr || i >= keys.size())
        return nullptr;
    const auto it = line->players.find(keys[i]);
    return it == line->players.end() ? nullptr : &it->second;
}

// Unlike at(), this returns the first match if a cycle was reported more than once.
const Step_Report* Scene_Result::report(std::size_t i, long cycle) const {
    if (i >= reports.size())
        return nullptr;
    for (const Step_Report& r : reports[i])
        if (r.cycle == cycle)
            return &r;
    return nullptr;
}

// Reports are searched in the order they were printed; -1 means that the phase was never reported
// or that the player has no reports.
long Scene_Result::first_cycle(std::size_t i, const std::string& phase) const {
    if (i >= reports.size())
        return -1;
    for (const Step_Report& r : reports[i])
        if (r.phase == phase)
            return r.cycle;
    return -1;
}

std::string Scene_Result::diagnostics() const {
    std::ostringstream out;
    out << "failure: " << (failure.empty() ? "none" : failure) << "; play started at cycle "
        << start_cycle << "; " << truth.size() << " ground-truth lines";
    // The bounds checks allow a result that was only partly filled, as after a scene that failed
    // early.
    for (std::size_t i = 0; i < keys.size(); ++i)
        out << "; player " << keys[i] << ": " << (i < beliefs.size() ? beliefs[i].size() : 0)
            << " pictures"
            << (i < player_errors.size() && !player_errors[i].empty()
                    ? ", stderr: " + player_errors[i]
                    : std::string());
    out << "\ntrainer:\n" << trainer_transcript;
    return out.str();
}

std::vector<Truth_Line> parse_ground_truth(const std::string& text) {
    std::vector<Truth_Line> lines;
    std::istringstream in(text);
    for (std::string row; std::getline(in, row);) {
        std::istringstream words(row);
        Truth_Line line;
        std::string b;
        int score_l = 0, score_r = 0;
        Truth_Object& ball = line.ball;
        // The scores are read only to step over them. The literal "b" must stand before the ball's
        // four numbers; a row without it, or with too few values, is skipped.
        if (!(words >> line.cycle >> line.step >> line.mode >> score_l >> score_r >> b) ||
            b != "b" || !(words >> ball.x >> ball.y >> ball.vx >> ball.vy))
            continue;
        std::string key;
        bool complete = true;
        // The loop ends normally when no further key follows. A row that breaks off within a
        // player's seven values is dropped whole, so that no line is kept with a player silently
        // missing.
        while (words >> key) {
            Truth_Object p;
            if (!(words >> p.x >> p.y >> p.vx >> p.vy >> p.body >> p.neck >> p.stamina)) {
                complete = false;
                break;
            }
            line.players[key] = p;
        }
        if (complete)
            lines.push_back(line);
    }
    return lines;
}

std::vector<Text_Log_Event> parse_text_log_events(const std::string& text) {
    // Only referee lines and kick, catch and touch lines match; the rest of the log is passed
    // over. The number after the comma is matched but not kept.
    static const std::regex referee(R"(^(\d+),\d+\t\(referee (\S+)\)$)");
    static const std::regex ball(R"(^(\d+),\d+\t\((kick|catch|touch) ([lr]) (\d+) (.*)\)$)");
    static const std::regex outcome(R"(\(result (\w+)\))");
    std::vector<Text_Log_Event> events;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        Text_Log_Event e;
        if (std::regex_match(line, m, referee)) {
            e.cycle = std::stol(m[1]);
            e.kind = "referee";
            e.word = m[2];
        } else if (std::regex_match(line, m, ball)) {
            e.cycle = std::stol(m[1]);
            e.kind = m[2];
            // Side and number joined, as in "l3", which is the form of Scene_Result's keys. For a
            // line "120,0", a tab and "(kick l 3 50 0 (result ok))", the event has cycle 120, kind
            // "kick", player "l3" and result "ok".
            e.player = m[3].str() + m[4].str();
            const std::string rest = m[5];
            std::smatch r;
            if (std::regex_search(rest, r, outcome))
                e.result = r[1];
        } else {
            continue;
        }
        events.push_back(e);
    }
    return events;
}

std::vector<Step_Report> parse_reports(const std::string& text) {
    std::vector<Step_Report> reports;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string head;
        Step_Report r;
        // A player's output may hold other lines too: only those that start with "step" and have
        // all seven values after it become reports.
        if (words >> head >> r.cycle >> r.phase >> r.in_region >> r.ball_accuracy >>
                r.gettable_step >> r.gettable_x >> r.gettable_y &&
            head == "step")
            reports.push_back(r);
    }
    return reports;
}

// Returns false and leaves `belief` untouched when the picture has no self entry of this form. The
// pattern is searched for, not matched against the whole text, because a picture may hold more
// around it.
bool parse_belief(const std::string& picture, Belief& belief) {
    static const std::regex self(
        R"(\(time (-?\d+)\) \(self \(side (left|right)\) \(uniform-number \d+\) )"
        R"(\(coordinate (\S+) (\S+)\) \(body-direction (\S+)\))");
    std::smatch m;
    if (!std::regex_search(picture, m, self))
        return false;
    belief.time = std::stol(m[1]);
    const double x = std::atof(m[3].str().c_str());
    const double y = std::atof(m[4].str().c_str());
    const double body = std::atof(m[5].str().c_str());
    // Right-side players see the field turned by half a circle.
    const bool right = m[2] == "right";
    // A right-side player that believes itself at (-10, 5) with body direction 90 is stored at
    // (10, -5) with direction -90, since 90 + 180 = 270 is normalized. Beliefs of both sides thus
    // share the left side's frame.
    belief.x = right ? -x : x;
    belief.y = right ? -y : y;
    belief.body = normalize_deg(right ? body + 180.0 : body);
    return true;
}

// Reports trouble through `failure` in the result instead of throwing it. Once the simulator runs,
// a failed scene takes the same way through shutdown and parsing as a good one, so its diagnostics
// include whatever was recorded until then.
Scene_Result run_scene(const Scene& scene, const std::string& simulator,
                       const std::string& scenario_player) {
    Scene_Result result;
    result.cycles = scene.cycles;
    const std::vector<int> ports = free_ports(3);
    char truth_path[] = "/tmp/scene_truth_XXXXXX";
    char text_log_path[] = "/tmp/scene_text_log_XXXXXX";
    for (char* path : {truth_path, text_log_path}) {
        // mkstemp replaces the X's in place, which is why the paths are writable arrays. Only the
        // names are needed, so the descriptor is closed at once and the simulator gets the path.
        const int fd = mkstemp(path);
        if (fd < 0) {
            result.failure = "no temporary file";
            return result;
        }
        close(fd);
    }

    std::ostringstream speed, min_dash_power;
    speed << scene.speed;
    min_dash_power << scene.min_dash_power;
    std::vector<std::string> sim_args = {"--port",           std::to_string(ports[0]),
                                         "--coach-port",     std::to_string(ports[1]),
                                         "--trainer-port",   std::to_string(ports[2]),
                                         "--noise",          scene.noise ? "on" : "off",
                                         "--seed",           std::to_string(scene.seed),
                                         "--speed",          speed.str(),
                                         "--ground-truth",   truth_path,
                                         "--text-log",       text_log_path,
                                         "--min_dash_power", min_dash_power.str()};
    if (scene.referee) {
        // No kick-off unless both teams are complete, which no scene is.
        sim_args.insert(sim_args.end(), {"--kick-off-wait", "-1"});
    } else {
        sim_args.push_back("--coach-mode");
    }
    Child_Process sim;
    if (!sim.start(simulator, sim_args)) {
        std::remove(truth_path);
        std::remove(text_log_path);
        result.failure = "the simulator did not start";
        return result;
    }

    // The debug sockets have to exist before the players start, because each player is told its
    // socket's port on the command line.
    std::vector<std::unique_ptr<Udp_Test_Peer>> debug;
    std::vector<std::vector<std::string>> pictures(scene.players.size());
    for (std::size_t i = 0; i < scene.players.size(); ++i)
        debug.emplace_back(new Udp_Test_Peer());
    Scene_Trainer trainer(ports[2], debug, pictures, result.trainer_transcript);
    // Declared outside `play`, so that players already started are still stopped and collected
    // when it returns early.
    std::vector<std::unique_ptr<Child_Process>> players;

    // Runs the scene; returns the failure, empty on success.
    auto play = [&]() -> std::string {
        std::string answer;
        bool registered = false;
        // UDP does not tell whether the simulator is listening yet, so the registration is
        // repeated: 50 attempts of 200 ms wait about 10 s in all.
        for (int attempt = 0; attempt < 50 && !registered; ++attempt) {
            trainer.send("(init (version 7))");
            registered = trainer.await([](const std::string& m) { return m == "(init ok)"; },
                                       answer, std::chrono::milliseconds(200));
        }
        if (!registered)
            return "the trainer could not register";

        std::map<std::string, int> team_size;
        std::map<std::string, char> team_side;
        for (std::size_t i = 0; i < scene.players.size(); ++i) {
            const Scene_Player& p = scene.players[i];
            if (!team_side.count(p.team))
                team_side[p.team] = team_side.empty() ? 'l' : 'r';
            // Numbers count up within each team in the order of the scene's list: Scene, Scene,
            // Opponent get 1, 2, 1. Each player is awaited on the field before the next one
            // starts, which keeps the registration order, and with it the numbers, equal to this
            // count.
            const int unum = ++team_size[p.team];
            result.keys.push_back(team_side[p.team] + std::to_string(unum));
            players.emplace_back(new Child_Process);
            if (!players.back()->start(
                    scenario_player,
                    player_arguments(scene, p, ports[0], debug[i]->port(), truth_path)))
                return "player " + std::to_string(i) + " did not start";
            // Registered once the trainer sees it on the field.
            const std::string seen = "((p \"" + p.team + "\" " + std::to_string(unum);
            // The text searched for ends with the number, so "1" would also match "10". Numbers
            // are given out upwards, however, so no higher one of the team is on the field yet.
            // The time limit applies to each player separately.
            bool on_field = false;
            const auto end = Clock::now() + ANSWER_LIMIT;
            while (!on_field && Clock::now() < end) {
                trainer.send("(look)");
                on_field =
                    trainer.await([](const std::string& m) { return starts_with(m, "(ok look "); },
                                  answer, std::chrono::milliseconds(500)) &&
                    answer.find(seen) != std::string::npos;
                if (!on_field)
                    usleep(100000);
            }
            if (!on_field)
                return "player " + std::to_string(i) +
                       " did not come onto the field: " + players.back()->errors_so_far();
        }

        // The waits below depend on both: "eye" brings the global views that move the cycle on,
        // "ear" the referee's messages that tell when play starts.
        for (const char* c : {"(eye on)", "(ear on)"})
            if (!trainer.command(c, answer))
                return std::string("no answer to ") + c;
        // Commands with a negative time are the set-up. They run in the listed order, each
        // answered before the next is sent, and an error answer ends the scene.
        for (const Scene_Command& c : scene.commands)
            if (c.at < 0 && (!trainer.command(c.text, answer) || starts_with(answer, "(error ")))
                return "scene command " + c.text + " answered " + answer;

        // One cycle step with the scene in place, so that the ground truth
        // holds it before play starts.
        const long placed = trainer.cycle();
        // An equal cycle number is accepted, so the wait also ends if the number stands still
        // before play starts. If no view has come in yet, `placed` is -1 and the first one will
        // do.
        if (!trainer.await(
                [placed](const std::string& m) {
                    long t = 0;
                    return std::sscanf(m.c_str(), "(see_global %ld", &t) == 1 && t >= placed;
                },
                answer, ANSWER_LIMIT))
            return "no global view after the scene was set";

        const std::string mode = scene.start_mode;
        // Sent without waiting for its "(ok ...": await drops what it does not look for, so
        // waiting for the answer first could lose the referee's message.
        trainer.send("(change_mode " + mode + ")");
        const std::string heard_tail = " " + mode + ")";
        if (!trainer.await(
                [&heard_tail](const std::string& m) {
                    // Compares the end of the message with the mode, so that with play_on "(hear
                    // referee 0 play_on)" matches whatever its cycle. The size check comes first
                    // because the subtraction would wrap around on a shorter text.
                    return starts_with(m, "(hear referee ") && m.size() > heard_tail.size() &&
                           m.compare(m.size() - heard_tail.size(), heard_tail.size(), heard_tail) ==
                               0;
                },
                answer, ANSWER_LIMIT))
            return "play did not start";
        std::sscanf(answer.c_str(), "(hear referee %ld", &result.start_cycle);

        std::vector<bool> sent(scene.commands.size(), false);
        // Four times the nominal duration at 100 ms a cycle, divided by the speed, plus 20 s. For
        // 110 cycles at speed 4 that is 120 * 100 * 4 / 4 = 12000 ms, so 32 s in all.
        const auto limit = std::chrono::milliseconds(
            static_cast<long>((scene.cycles + 10) * 100 * 4 / scene.speed) + 20000);
        const auto end = Clock::now() + limit;
        while (trainer.cycle() < result.start_cycle + scene.cycles) {
            if (Clock::now() > end)
                return "the scene did not reach its last cycle";
            // The result is ignored on purpose: a wait without a view just goes round again, and
            // the time limit above ends a scene that has stalled.
            trainer.await([](const std::string& m) { return starts_with(m, "(see_global "); },
                          answer, std::chrono::milliseconds(200));
            for (std::size_t k = 0; k < scene.commands.size(); ++k) {
                const Scene_Command& c = scene.commands[k];
                // "At or after" the cycle, so a command is still sent when the view of its exact
                // cycle was missed; `sent` keeps it from being repeated in later rounds. Its
                // answer is not awaited, so an error here only shows in the transcript.
                if (c.at >= 0 && !sent[k] && trainer.cycle() >= result.start_cycle + c.at) {
                    trainer.send(c.text);
                    sent[k] = true;
                }
            }
        }
        return std::string();
    };
    result.failure = play();

    // The players are stopped before the simulator. Their reports and errors are taken from the
    // output that wait returns, one entry per started player in the scene's order.
    for (std::unique_ptr<Child_Process>& p : players) {
        p->send_signal(SIGINT);
        const Process_Result r = p->wait(std::chrono::seconds(5));
        result.player_errors.push_back(r.err);
        result.reports.push_back(parse_reports(r.out));
    }
    sim.send_signal(SIGTERM);
    // The simulator must have been waited for before its files are read below, or their last lines
    // could be missing.
    const Process_Result s = sim.wait(std::chrono::seconds(10));
    // A failure of the scene itself is kept, as it says more than the exit status that may follow
    // from it.
    if (result.failure.empty() && s.exit_status != 0)
        result.failure = "the simulator ended with status " + std::to_string(s.exit_status);
    // Fetches the pictures that arrived after the trainer's last wait and are still in the
    // sockets.
    trainer.collect_pictures();

    std::ifstream in(truth_path);
    std::stringstream truth;
    truth << in.rdbuf();
    std::remove(truth_path);
    result.truth = parse_ground_truth(truth.str());
    std::ifstream log_in(text_log_path);
    std::stringstream text_log;
    text_log << log_in.rdbuf();
    std::remove(text_log_path);
    result.events = parse_text_log_events(text_log.str());
    for (const std::vector<std::string>& list : pictures) {
        // Each player gets a list even if none of its pictures could be read, so that the index
        // stays the player's position in the scene.
        result.beliefs.emplace_back();
        for (const std::string& picture : list) {
            Belief b;
            if (parse_belief(picture, b))
                result.beliefs.back().push_back(b);
        }
    }
    return result;
}

// An unset variable gives an empty list, which a caller can take as "use the default seeds".
std::vector<unsigned long> seeds_from_environment(const char* variable) {
    std::vector<unsigned long> seeds;
    const char* env = std::getenv(variable);
    if (env == nullptr)
        return seeds;
    unsigned long a = 0, b = 0;
    // "1-10" fills both numbers and includes both ends. For "3,5,8" only the first number is read,
    // so the text goes to the comma branch, where std::stoul throws on a word that does not start
    // with a number.
    if (std::sscanf(env, "%lu-%lu", &a, &b) == 2) {
        for (unsigned long s = a; s <= b; ++s)
            seeds.push_back(s);
    } else {
        std::istringstream in(env);
        std::string word;
        while (std::getline(in, word, ','))
            seeds.push_back(std::stoul(word));
    }
    return seeds;
}
