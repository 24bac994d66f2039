// The skills scenes can name.  To make a skill available, add one entry
// below: its name, the usage of its arguments, and how to build it from the
// query interface and the arguments (Skill_Arguments reads numbers, points
// and words and reports bad ones).
#include "skill_registry.h"

#include "act_after.h"
#include "act_clear_ball.h"
#include "act_defensive_kick.h"
#include "act_face_to.h"
#include "act_face_to_ball.h"
#include "act_find_ball.h"
#include "act_find_teammate.h"
#include "act_get_ball_fragment.h"
#include "act_hard_kick_to.h"
#include "act_keep_ball.h"
#include "act_move_to_fragment.h"
#include "act_option_turn_neck_face_to_ball_and_around.h"
#include "act_recover_stamina.h"
#include "act_repeat_command.h"
#include "act_scan_field.h"
#include "act_shoot.h"
#include "act_single_hard_kick_to.h"
#include "act_single_kick_to.h"
#include "act_single_put_to.h"
#include "act_spend_stamina.h"
#include "act_stop.h"
#include "act_stop_ball.h"
#include "act_turn_relative.h"
#include "act_vantor_sweeper.h"
#include "act_wexa_df.h"
#include "act_wexa_goalie.h"
#include "pass_cource_table.h"

namespace {

// Builds an action of class A from the query interface and the arguments.
template <class A, class... Args>
ref_count_ptr<Soccer_Action> make(const Field_Recog_Interface& f, Args&&... args) {
    // The constructor of A must take the query interface first and then `args` in the order given.
    // Returning the base pointer gives the entries below one common result type.
    return ref_count_ptr<Soccer_Action>(new A(f, std::forward<Args>(args)...));
}

// Refuses arguments beyond the first `count`.
void at_most(const Skill_Arguments& args, std::size_t count) {
    // Checks the upper bound only: with a count of 3, zero to three arguments pass. Missing ones
    // are left to the entry, which reads required arguments by position and gives optional ones a
    // default.
    if (args.size() > count)
        throw Skill_Argument_Error("too many arguments");
}

// A test-only action: the command for CYCLES decision steps (default 1).
ref_count_ptr<Soccer_Action> repeated(const Field_Recog_Interface& f,
                                      const Soccer_Composite_Command& command,
                                      const Skill_Arguments& args, std::size_t cycles_at) {
    // `cycles_at` is the index of the optional CYCLES, right after the command's own arguments.
    // With index 1, "dash 100 5" gives 5 steps and "dash 100" gives 1; "wait 3" uses index 0.
    const long cycles = args.integer_or(cycles_at, 1);
    // Zero and negative counts are refused, so a scene cannot reach the -1 that "stand" hands to
    // the same action.
    if (cycles < 1)
        throw Skill_Argument_Error("CYCLES must be at least 1");
    // CYCLES must be the last argument: for index 1 at most two are allowed, so "dash 100 5 7" is
    // refused.
    if (args.size() > cycles_at + 1)
        throw Skill_Argument_Error("too many arguments");
    return make<Act_Repeat_Command>(f, command, cycles);
}

} // namespace

// Each entry's function runs whenever a skill is made, not at registration, so the arguments are
// checked and a new action is built each time. Arguments are positional: an optional one can be
// given only if those before it are given too. The registry must outlive the actions made from it,
// since "after" keeps a pointer to it.
void register_scenario_skills(Skill_Registry& r) {
    // Test-only actions that prove the harness: one command each step.
    r.add("stand", "", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        if (a.size() != 0)
            throw Skill_Argument_Error("takes no arguments");
        // The empty command is built directly instead of through repeated(), which would refuse a
        // count of -1.
        return make<Act_Repeat_Command>(f, Soccer_Composite_Command(), -1L);
    });
    // The power is passed on without a range check here: "dash -60 3" becomes three steps of
    // Dash(-60).
    r.add("dash", "POWER [CYCLES]", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        return repeated(f, Soccer_Composite_Command::Dash(a.number(0)), a, 1);
    });
    r.add("turn", "MOMENT [CYCLES]", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        return repeated(f, Soccer_Composite_Command::Turn(Degree(a.number(0))), a, 1);
    });
    r.add("turn_neck", "MOMENT [CYCLES]",
          [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              return repeated(f, Soccer_Composite_Command::Turn_Neck(Degree(a.number(0))), a, 1);
          });

    // The basic skills.  Points are absolute in the player's own frame,
    // angles in degrees.
    r.add("face_to", "X Y [MAX_ERROR_DEG=2]",
          [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              // A point takes two arguments, X at index 0 and Y at index 1, so the tolerance sits
              // at index 2: "face_to 10 5" aims at (10, 5) with 2 degrees, "face_to 10 5 1" with 1
              // degree.
              at_most(a, 3);
              return make<Act_Face_To>(f, a.point(0), Degree(a.number_or(2, 2)));
          });
    r.add("face_to_direction", "DIR [MAX_ERROR_DEG=2]",
          [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              at_most(a, 2);
              // The same action as "face_to", but a Degree in place of a point selects its other
              // constructor. The direction takes one argument, so the tolerance moves to index 1.
              return make<Act_Face_To>(f, Degree(a.number(0)), Degree(a.number_or(1, 2)));
          });
    r.add("turn_relative", "DIR [MAX_ERROR_DEG=2]",
          [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              at_most(a, 2);
              return make<Act_Turn_Relative>(f, Degree(a.number(0)), Degree(a.number_or(1, 2)));
          });
    r.add("face_to_ball", "[MAX_ERROR_DEG=2 [ANGLE_DEG=0]]",
          [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              at_most(a, 2);
              // Both arguments are optional, but the angle is the second: to ask for 90 degrees a
              // scene writes "face_to_ball 2 90", since "face_to_ball 90" sets the tolerance.
              return make<Act_Face_To_Ball>(f, Degree(a.number_or(0, 2)),
                                            Degree(a.number_or(1, 0)));
          });
    // One fragment of a run: repeat it to run all the way.
    r.add("move_to", "X Y [MAX_ERROR=1 [MAX_POWER=server's]]",
          [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              at_most(a, 4);
              // When MAX_POWER is left out, -1 goes in its place and stands for what the usage
              // calls the server's. The first flag is the only one that differs from
              // "back_dash_to", which passes true.
              return make<Act_Move_To_Fragment>(
                  f, a.point(0), a.number_or(2, Act_Move_To_Fragment::Default_Max_Error()), false,
                  a.number_or(3, -1), false);
          });
    r.add("stop", "[SPEED=0.05]", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 1);
        return make<Act_Stop>(f, a.number_or(0, 0.05));
    });
    r.add("scan_field", "[plus|minus [TURNS=8]]",
          [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              at_most(a, 2);
              // The direction comes first, so TURNS cannot be given alone: "scan_field 4" reads
              // "4" as the direction and is refused, while "scan_field plus 4" works.
              const std::string dir = a.size() > 0 ? a.word(0) : "plus";
              if (dir != "plus" && dir != "minus")
                  throw Skill_Argument_Error("the direction is plus or minus");
              // Only "plus" and "minus" get past the test above, so anything that is not "plus"
              // here is "minus".
              return make<Act_Scan_Field>(
                  f, dir == "plus" ? Act_Scan_Field::Plus_Turn : Act_Scan_Field::Minus_Turn,
                  static_cast<int>(a.integer_or(1, 8)));
          });
    r.add("recover_stamina", "STAMINA",
          [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              at_most(a, 1);
              return make<Act_Recover_Stamina>(f, a.number(0));
          });
    r.add("stop_ball", "[SPEED=0.1]", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 1);
        return make<Act_Stop_Ball>(f, a.number_or(0, 0.1));
    });
    r.add("keep_ball", "", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 0);
        return make<Act_Keep_Ball>(f);
    });

    // Searches, the neck and the interception; preludes that set a scene up.
    r.add("wait", "[CYCLES=1]", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        // The same empty command as "stand", but for a counted number of steps, so it finishes and
        // can serve as a prelude. CYCLES is at index 0 because the command has no argument of its
        // own: "wait 3" gives three steps.
        return repeated(f, Soccer_Composite_Command(), a, 0);
    });
    r.add("tire", "STAMINA", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 1);
        return make<Act_Spend_Stamina>(f, a.number(0));
    });
    r.add("back_dash_to", "X Y [MAX_ERROR=1]",
          [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              at_most(a, 3);
              // Shares its action with "move_to", with the first flag set to true. There is no
              // MAX_POWER argument, so the power is always -1, the value "move_to" passes when its
              // own is left out.
              return make<Act_Move_To_Fragment>(
                  f, a.point(0), a.number_or(2, Act_Move_To_Fragment::Default_Max_Error()), true,
                  -1.0, false);
          });
    r.add("find_ball", "[ACCURACY=0]",
          [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              at_most(a, 1);
              return make<Act_Find_Ball>(f, a.integer_or(0, 0));
          });
    r.add("find_teammate", "NUMBER", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 1);
        const long n = a.integer(0);
        // Tested while the number is still a long, so the cast to int below cannot change it. The
        // message spells out 11 instead of using MAX_PLAYER, so the two must be changed together.
        if (n < 1 || n > Field_Recog_Interface::MAX_PLAYER)
            throw Skill_Argument_Error("NUMBER is 1 to 11");
        return make<Act_Find_Teammate>(f, static_cast<int>(n));
    });
    // One decision of the neck: repeat it to follow the ball or look round.
    r.add("neck_ball_and_around", "", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 0);
        // The action takes a command to add its neck decision to; here that command is empty, so
        // the scene asks for nothing but the neck.
        return make<Act_Option_Turn_Neck_Face_To_Ball_And_Around>(f, Soccer_Composite_Command());
    });
    // One cycle of an interception: repeat it.
    r.add("get_ball", "[MAX_DIST=kickable]",
          [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              at_most(a, 1);
              // Without an argument the distance is the action's own default, so a change of that
              // constant reaches the scenes too.
              return make<Act_Get_Ball_Fragment>(
                  f, a.number_or(0, Act_Get_Ball_Fragment::Default_Max_Error()), false);
          });

    // Kicking, clearing and the ball holder's play (the interception that
    // chases their balls is get_ball, above).
    r.add("after", "CYCLES [repeat] SKILL [ARG ...]",
          [&r](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              // Zero is accepted, unlike the CYCLES of the repeated commands, where at least one
              // step is needed.
              const long cycles = a.integer(0);
              if (cycles < 0)
                  throw Skill_Argument_Error("CYCLES must not be negative");
              // The size is tested first because word(1) exists only when there are two arguments.
              // A second word "repeat" is always taken as the switch, so a skill registered under
              // that name could not directly follow CYCLES.
              const bool again = a.size() > 1 && a.word(1) == "repeat";
              // Index of the inner skill's name. "after 5 dash 100" gives 1 and "after 5 repeat
              // dash 100" gives 2; the name is "dash" and the rest {"100"} both times.
              const std::size_t at = again ? 2 : 1;
              const std::string name = a.word(at);
              // Reading the name comes first: with a word at index `at`, begin() + at + 1 is at
              // most end(), so an inner skill without arguments gets an empty list instead of a
              // range beyond the end.
              const Skill_Arguments rest(
                  std::vector<std::string>(a.words().begin() + at + 1, a.words().end()));
              // The action built here is thrown away. In a nested "after 5 after 3 shoot" the
              // inner entry does the same trial, so the check goes all the way down.
              r.make(name, f, rest); // bad arguments show before play
              // The maker below outlives this call, so it copies the name and the arguments and
              // holds plain pointers to the registry and the query interface, both of which must
              // live as long as the action.
              const Skill_Registry* registry = &r;
              const Field_Recog_Interface* world = &f;
              return make<Act_After>(
                  f, cycles,
                  [registry, world, name, rest] { return registry->make(name, *world, rest); },
                  again);
          });
    r.add("kick_to", "X Y POWER", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 3);
        // The point uses indexes 0 and 1, so POWER is read from index 2; it has no default and no
        // range check here.
        return make<Act_Single_Kick_To>(f, a.point(0), a.number(2));
    });
    r.add("put_to", "X Y", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 2);
        return make<Act_Single_Put_To>(f, a.point(0));
    });
    r.add("single_hard_kick_to", "X Y",
          [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              at_most(a, 2);
              return make<Act_Single_Hard_Kick_To>(f, a.point(0));
          });
    r.add("hard_kick_to", "X Y", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 2);
        return make<Act_Hard_Kick_To>(f, a.point(0));
    });
    r.add("hard_kick_toward", "DIR", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 1);
        // Uses the action of "hard_kick_to" with a direction in degrees; the Degree type selects
        // the constructor, so a bare number must not be passed.
        return make<Act_Hard_Kick_To>(f, Degree(a.number(0)));
    });
    r.add("shoot", "", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 0);
        return make<Act_Shoot>(f);
    });
    r.add("clear_ball", "", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 0);
        return make<Act_Clear_Ball>(f);
    });
    r.add("defensive_kick", "", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 0);
        return make<Act_Defensive_Kick>(f);
    });
    // The play the pass course table chooses for the ball holder now.
    r.add("ball_holder", "", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 0);
        // The table is a temporary and the play is chosen while the skill is being made. One made
        // action therefore keeps that choice, and a repeat, which makes the skill again, chooses
        // from the situation at that time.
        return Pass_Cource_Table().get_action(f);
    });
    // The team's top-level behaviours: the field player in a role, and the
    // sweeper of a type.
    r.add("field_player", "[ROLE]", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 1);
        // Without an argument the role is the empty string. The word is passed on unchecked here,
        // unlike the sweeper's type below.
        return ref_count_ptr<Soccer_Action>(new Act_Wexa_Df(f, a.size() > 0 ? a.word(0) : ""));
    });
    r.add("sweeper", "[normal|positive|negative]",
          [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              at_most(a, 1);
              const std::string type = a.size() > 0 ? a.word(0) : "normal";
              // Must come before the choice below, whose last branch would otherwise turn a
              // misspelt type into Normal without a message.
              if (type != "normal" && type != "positive" && type != "negative")
                  throw Skill_Argument_Error("the type is normal, positive or negative");
              return ref_count_ptr<Soccer_Action>(
                  new Act_Vantor_Sweeper(f, type == "positive"   ? Act_Vantor_Sweeper::Positive_Side
                                            : type == "negative" ? Act_Vantor_Sweeper::Negative_Side
                                                                 : Act_Vantor_Sweeper::Normal));
          });
    // The goalkeeper's whole behaviour (run it as the goalkeeper, -g).
    r.add("goalie", "", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        at_most(a, 0);
        return make<Act_Wexa_Goalie>(f);
    });
    // Further skills are added here.
}
