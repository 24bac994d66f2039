// Runs one scene: soccer_sim in coach mode on free ports, scenario players
// running their skills, the trainer's commands placing everything and
// starting play, then the simulator's ground truth and the players' beliefs.
#pragma once

#include <map>
#include <string>
#include <vector>

// One player of a scene, registered in the order given: the first team to
// register plays on the left, numbers go 1, 2, ... per team.
struct Scene_Player {
    std::string team = "Scene";
    std::string skill;       // the registry's name and arguments, e.g. "dash 100"
    bool repeat = false;     // run the skill anew whenever it has finished
    std::string prelude;     // a skill run once before it, e.g. "wait 3"; empty: none
    bool watch_ball = false; // the neck keeps the face on the ball
    bool goalie = false;
    std::string view = "narrow high"; // the pinned view
};

// A trainer command sent once the trainer has seen cycle `at` after play
// started; `at` < 0: while the scene is set up, before play starts.
struct Scene_Command {
    int at;
    std::string text;
};

// Everything one scene needs.
struct Scene {
    std::vector<Scene_Player> players;
    std::vector<Scene_Command> commands;
    std::string start_mode = "play_on"; // the play mode that starts the skills
    unsigned long seed = 1;
    bool noise = false;
    double speed = 1; // the simulator's --speed
    int cycles = 20;  // cycles played after play started
    // The smallest dash power the simulator executes (-100: an old server's
    // backward dash); the players are told the same.
    double min_dash_power = 0;
    // The referee judges the scene (goals, balls out of play, the goalkeeper's
    // catch, back passes, set pieces and their faults) instead of leaving the
    // play mode to the trainer; there is no kick-off: the trainer's
    // start_mode starts play from before_kick_off.
    bool referee = false;
};

// The true state of an object at the end of a cycle.
struct Truth_Object {
    double x = 0, y = 0, vx = 0, vy = 0;
    double body = 0, neck = 0, stamina = 0; // players only
};

// One line of the simulator's ground truth.
struct Truth_Line {
    long cycle = 0;
    long step = 0;
    std::string mode;
    Truth_Object ball;
    std::map<std::string, Truth_Object> players; // "l1", "r3", ...
};

// One line of the simulator's text log that is a referee call or a ball
// event: "(referee WORD)", "(kick SIDE UNUM ...)", "(catch SIDE UNUM ...)",
// "(touch SIDE UNUM ...)".
struct Text_Log_Event {
    long cycle = 0;
    std::string kind;   // "referee", "kick", "catch", "touch"
    std::string word;   // the referee's word
    std::string player; // "l1", "r3" for a ball event
    std::string result; // "kicked", "caught", "missed", ... ("" for a touch)
};

// What a player believed at one decision step (its debug picture), in the
// absolute frame.
struct Belief {
    long time = 0;
    double x = 0, y = 0, body = 0;
};

// What a player reported at one decision step (scenario_player's report
// line).
struct Step_Report {
    long cycle = 0;
    std::string phase;                     // wait, prelude, skill, done
    int in_region = -1;                    // the believed region holds the truth: 1, 0, -1 unknown
    long ball_accuracy = 0;                // the ball's accuracy level
    long gettable_step = 0;                // the interception's predicted cycles
    double gettable_x = 0, gettable_y = 0; // and point, absolute frame
};

// The outcome of a scene.
struct Scene_Result {
    std::string failure;   // empty when the scene ran as asked
    long start_cycle = -1; // the cycle at which the trainer started play
    long cycles = 0;       // the cycles the scene asked for after that
    std::vector<Truth_Line> truth;
    std::vector<std::string> keys;                 // each player's ground-truth key ("l1")
    std::vector<std::vector<Belief>> beliefs;      // each player's, in step order
    std::vector<std::vector<Step_Report>> reports; // each player's, in step order
    std::vector<std::string> player_errors;        // each player's standard error
    std::string trainer_transcript;                // what the trainer sent and got
    std::vector<Text_Log_Event> events;            // the text log's referee calls and ball events

    // The true state at the end of `cycle` (the last line of that cycle);
    // null when the ground truth has none.
    const Truth_Line* at(long cycle) const;
    // Player i's true state at the end of `cycle`; null when unknown.
    const Truth_Object* player(std::size_t i, long cycle) const;
    // Player i's report of `cycle`; null when it made none.
    const Step_Report* report(std::size_t i, long cycle) const;
    // The first cycle player i reported `phase`; -1 when never.
    long first_cycle(std::size_t i, const std::string& phase) const;
    // A summary for failure messages.
    std::string diagnostics() const;
};

// Runs the scene with the built soccer_sim and scenario_player.
Scene_Result run_scene(const Scene& scene, const std::string& simulator,
                       const std::string& scenario_player);

// Parses the ground truth ("CYCLE STEP MODE SL SR b BX BY BVX BVY {KEY X Y VX
// VY BODY NECK STAMINA}...") line by line; malformed lines are skipped.
std::vector<Truth_Line> parse_ground_truth(const std::string& text);
// Parses a player's report lines; other lines are skipped.
std::vector<Step_Report> parse_reports(const std::string& text);
// The referee calls and ball events of a text log, in order; other lines
// (the messages received) are skipped.
std::vector<Text_Log_Event> parse_text_log_events(const std::string& text);
// Parses one debug picture; false when it has no self entry.
bool parse_belief(const std::string& picture, Belief& belief);

// The seeds a sweep names in the environment variable `variable`: a range
// "1-10" or a list "3,5,8"; empty when the variable is not set.
std::vector<unsigned long> seeds_from_environment(const char* variable);
