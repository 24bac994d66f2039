#include "field_recog_interface.h"

#include "internal_assert.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

Field_Recog_Interface::Field_Recog_Interface(const Field_Recog_Abstract* f)
    : field(f), snap(), have_target_teammate_flag(false), target_teammate(-1),
      have_target_point_flag(false), target_point(0.0, 0.0), have_message_flag(false), message(),
      live_snap(), ball_reference_cache(), teammate_reference_cache(), opponent_reference_cache(),
      self_reference_cache(nullptr) {
    make_cache();
}

Field_Recog_Interface::Field_Recog_Interface(
    const ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot>& s)
    : field(nullptr), snap(s), have_target_teammate_flag(false), target_teammate(-1),
      have_target_point_flag(false), target_point(0.0, 0.0), have_message_flag(false), message(),
      live_snap(), ball_reference_cache(), teammate_reference_cache(), opponent_reference_cache(),
      self_reference_cache(nullptr) {
    make_cache();
}

Field_Recog_Interface::Field_Recog_Interface()
    : field(nullptr), snap(), have_target_teammate_flag(false), target_teammate(-1),
      have_target_point_flag(false), target_point(0.0, 0.0), have_message_flag(false), message(),
      live_snap(), ball_reference_cache(), teammate_reference_cache(), opponent_reference_cache(),
      self_reference_cache(nullptr) {}

Field_Recog_Interface::Field_Recog_Interface(const Field_Recog_Interface& other)
    : Field_Recog_Interface() {
    *this = other;
}

Field_Recog_Interface& Field_Recog_Interface::operator=(const Field_Recog_Interface& other) {
    if (this == &other) {
        return *this;
    }
    field = other.field;
    snap = other.snap;
    have_target_teammate_flag = other.have_target_teammate_flag;
    target_teammate = other.target_teammate;
    have_target_point_flag = other.have_target_point_flag;
    target_point = other.target_point;
    have_message_flag = other.have_message_flag;
    message = other.message;
    // The cached references read through the interface that built them, so
    // a copy builds its own instead of sharing the other's.
    if (field != nullptr || snap) {
        make_cache();
    } else {
        ball_reference_cache = ref_count_ptr<Ball_Reference>();
        teammate_reference_cache.clear();
        opponent_reference_cache.clear();
        self_reference_cache = nullptr;
    }
    return *this;
}

// clang-format off
void Field_Recog_Interface::make_cache() {
    ball_reference_cache = ref_count_ptr<Ball_Reference>(new Ball_Reference(*this));

    teammate_reference_cache.clear();
    opponent_reference_cache.clear();
    teammate_reference_cache.reserve(MAX_PLAYER + 1);
    opponent_reference_cache.reserve(MAX_PLAYER + 1);
    teammate_reference_cache.push_back(Player_Reference(*this));
    opponent_reference_cache.push_back(Player_Reference(*this));
    for (int i = 1; i <= MAX_PLAYER; ++i) {
        teammate_reference_cache.push_back(Player_Reference(*this, S_Side::Our_Side, i));
        opponent_reference_cache.push_back(Player_Reference(*this, S_Side::Opponent_Side, i));
    }

    INTERNAL_ASSERT(this -> snapshot().game_state.game_info.self_player_number >= 0 && this -> snapshot().game_state.game_info.self_player_number <= MAX_PLAYER);
    self_reference_cache =
        &teammate_reference_cache[this->snapshot().game_state.game_info.self_player_number];
}
// clang-format on

const Field_Recog_Abstract::Field_Recog_Snapshot& Field_Recog_Interface::snapshot() const {
    if (field != nullptr) {
        // A model that keeps its snapshot says which one is current without
        // a share changing hands; the share is taken only when it changed.
        // (The share held in live_snap keeps the old object alive, so a new
        // snapshot can never come at the same address.)
        const Field_Recog_Abstract::Field_Recog_Snapshot* kept = field->current_snapshot();
        if (kept != nullptr) {
            if (kept != live_snap.get()) {
                live_snap = field->snapshot();
            }
            return *live_snap;
        }
        ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot> current = field->snapshot();
        if (current.get() != live_snap.get()) {
            live_snap = current;
        }
        return *live_snap;
    }
    return *snap;
}

void Field_Recog_Interface::update() {
    have_target_teammate_flag = false;
    have_target_point_flag = false;
    have_message_flag = false;
    if (ball_reference_cache) {
        ball_reference_cache->update();
    }
    for (Player_Reference& p : teammate_reference_cache) {
        p.update();
    }
    for (Player_Reference& p : opponent_reference_cache) {
        p.update();
    }
}

Field_Recog_Abstract::Debug_Info Field_Recog_Interface::debug() const {
    return snapshot().debug;
}

const SServer_Param& Field_Recog_Interface::sserver_param() const {
    return *snapshot().sserver_param;
}

const SServer_Param& Field_Recog_Interface::player_param(const Player_Reference& p) const {
    if (p.self_player()) {
        return sserver_param();
    }
    // Opponents' types are never told: they play with the default type's
    // physics as far as the agent knows.
    const int type = p.side() == S_Side::Our_Side ? p.player_type() : 0;
    return player_type_manager().param(type < 0 ? 0 : type);
}

bool Field_Recog_Interface::game_over() const {
    return snapshot().game_state.game_over_flag;
}

SServer_Time Field_Recog_Interface::current_time() const {
    return snapshot().game_state.current_time;
}

Play_Mode_Reference Field_Recog_Interface::play_mode() const {
    return Play_Mode_Reference(*this);
}

const Ball_Reference& Field_Recog_Interface::ball() const {
    return *ball_reference_cache;
}

const Player_Reference& Field_Recog_Interface::self() const {
    return *self_reference_cache;
}

const Player_Reference& Field_Recog_Interface::teammate(int i) const {
    return teammate_reference_cache[i];
}

const Player_Reference& Field_Recog_Interface::opponent(int i) const {
    return opponent_reference_cache[i];
}

Player_Reference Field_Recog_Interface::player(const S_Side& side, int num) const {
    return Player_Reference(*this, side, num);
}

size_t Field_Recog_Interface::n_unknown_teammate() const {
    return snapshot().unknown_teammate.size();
}

Player_Reference Field_Recog_Interface::unknown_teammate(int i) const {
    return Player_Reference(*this, S_Side::Our_Side, -1, i);
}

size_t Field_Recog_Interface::n_unknown_opponent() const {
    return snapshot().unknown_opponent.size();
}

Player_Reference Field_Recog_Interface::unknown_opponent(int i) const {
    return Player_Reference(*this, S_Side::Opponent_Side, -1, i);
}

size_t Field_Recog_Interface::n_unknown_player() const {
    return snapshot().unknown_player.size();
}

Player_Reference Field_Recog_Interface::unknown_player(int i) const {
    return Player_Reference(*this, S_Side::Unknown, -1, i);
}

Team_Reference Field_Recog_Interface::our_team() const {
    return Team_Reference(*this, S_Side::Our_Side);
}

Team_Reference Field_Recog_Interface::opponent_team() const {
    return Team_Reference(*this, S_Side::Opponent_Side);
}

Team_Reference Field_Recog_Interface::team(const S_Side& side) const {
    return Team_Reference(*this, side);
}

bool Field_Recog_Interface::offside_position(const D2_Vector& p) const {
    return opponent_team().defence_line() <= p.x();
}

const Player_Type_Manager& Field_Recog_Interface::player_type_manager() const {
    return *snapshot().game_state.player_type;
}

Player_Set Field_Recog_Interface::player_set(const Player_Predicate& pred) const {
    return Player_Set(*this, pred);
}

Soccer_Composite_Command Field_Recog_Interface::previous_command() const {
    if (field != nullptr) {
        return field->previous_command();
    }
    return Soccer_Composite_Command(Soccer_Command::No_Command());
}

//
// Predictions
//
D2_Vector Field_Recog_Interface::ball_predict_point(long t) const {
    INTERNAL_ASSERT(t >= 0);
    // The bisections and the loss estimate ask for the same small t again and
    // again within one step.
    static std::vector<std::pair<SServer_Time, D2_Vector>> cache(200);
    const long cache_size = static_cast<long>(cache.size());
    SServer_Time now = current_time();
    if (t < cache_size && cache[t].first == now) {
        return cache[t].second;
    }
    D2_Vector p = sserver_param().ball_basic_point_n_step_later(
        ball().coordinate(), ball().velocity(), static_cast<int>(t));
    if (t < cache_size) {
        cache[t] = std::make_pair(now, p);
    }
    return p;
}

namespace {

// A player whose drifted position lies farther from the ball than this many
// metres beyond t cycles at top speed (plus the kickable distance) cannot
// reach it within t cycles: no run of t dashes covers more than t times the
// top speed.  The margin covers the rounding of the dash table's sums.
const double REACH_BOUND_MARGIN = 1e-6;

// A player whose body points at the ball within this angle runs without
// turning first.
const Angle MIN_TURN_TOLERANCE = Degree(2.0);

// player_ball_accessable_step from the ball's and the player's drifted
// positions of that cycle, with the player's parameters.
long accessable_step_from(const Player_Reference& p, const SServer_Param& param, const D2_Vector& b,
                          const D2_Vector& drift) {
    const double kickable = param.kickable_distance();
    D2_Vector r = (b - drift).rotate(Angle() - p.body_angle());
    double dist = r.r();

    const Angle error = r.theta().normalize().abs();
    long n = 0;
    // The tolerance is the kickable area's half-width seen from the player,
    // never below MIN_TURN_TOLERANCE: a smaller error needs no turn, and no
    // arc tangent.
    if (p.body_angle().have_info() && error >= MIN_TURN_TOLERANCE) {
        Angle tolerance = Angle::atan2(kickable, dist).normalize().abs();
        if (tolerance < MIN_TURN_TOLERANCE) {
            tolerance = MIN_TURN_TOLERANCE;
        }
        if (error >= tolerance) {
            n = param.n_step_to_turn_body(error, p.velocity().r());
        }
    }
    if (dist - kickable > 0.0) {
        n += param.n_step_to_reach(dist - kickable);
    }
    return n;
}

// player_ball_accessable_step with the player's parameters already looked up
// (the searches below ask for many steps of one player).
long accessable_step(const Field_Recog_Interface& f, const Player_Reference& p,
                     const SServer_Param& param, long step) {
    INTERNAL_ASSERT(step >= 0);
    const D2_Vector b = f.ball_predict_point(step);
    const D2_Vector drift =
        param.player_basic_point_n_step_later(p.coordinate(), p.velocity(), static_cast<int>(step));
    return accessable_step_from(p, param, b, drift);
}

// Whether the player reaches the ball by cycle t: accessable_step(t) <= t,
// without the turn and run count for a player too far away to make it.
bool reaches_in_time(const Field_Recog_Interface& f, const Player_Reference& p,
                     const SServer_Param& param, long t) {
    INTERNAL_ASSERT(t >= 0);
    const D2_Vector b = f.ball_predict_point(t);
    const D2_Vector drift =
        param.player_basic_point_n_step_later(p.coordinate(), p.velocity(), static_cast<int>(t));
    const double gap = (b - drift).r() - param.kickable_distance();
    if (gap > static_cast<double>(t) * param.PLAYER_SPEED_MAX() + REACH_BOUND_MARGIN) {
        return false;
    }
    return accessable_step_from(p, param, b, drift) <= t;
}

} // namespace

long player_ball_accessable_step(const Field_Recog_Interface& f, const Player_Reference& p,
                                 long step) {
    return accessable_step(f, p, p.param(), step);
}

long player_ball_access_step(const Field_Recog_Interface& f, const Player_Reference& p,
                             long max_step) {
    const long strict_calculate_step_threshold = 5;
    const SServer_Param& param = p.param();
    const D2_Vector ball = f.ball().coordinate();
    const D2_Vector ball_vel = f.ball().velocity();
    const D2_Vector pl = p.coordinate();

    auto in_time = [&](long t) { return reaches_in_time(f, p, param, t); };

    // Too far away to meet the ball within the limit, whatever both do.
    if (max_step != -1 &&
        (ball - pl).r() > max_step * (param.PLAYER_SPEED_MAX() + param.BALL_SPEED_MAX()) +
                              param.kickable_distance()) {
        return max_step + 1;
    }

    // The first cycles are checked one by one.
    for (long t = 0; t <= strict_calculate_step_threshold && (max_step == -1 || t <= max_step);
         ++t) {
        if (in_time(t)) {
            return t;
        }
    }

    // Bounds for a bisection over the later cycles.  The player is assumed
    // to stay in time once it is in time.
    const long first_searched = strict_calculate_step_threshold + 1;
    const long default_last = 200;
    long t_min = first_searched;
    long t_max = default_last;

    Angle heading = (ball_vel.theta() - (ball - pl).theta()).normalize().abs();
    if (heading <= Degree(90.0)) {
        // The ball rolls away from the player, who has to run at least the
        // distance between them.
        t_min = std::max(first_searched,
                         static_cast<long>((ball - pl).r() / param.PLAYER_SPEED_MAX() - 1.0));
        t_max = std::max(default_last, t_min);
    } else {
        // The ball comes towards the player: look at the cycle m at which it
        // passes closest to it.
        D2_Vector u = ball_vel.normalize();
        D2_Vector foot = ball + u * ((pl - ball).x() * u.x() + (pl - ball).y() * u.y());
        double n = param.n_step_for_ball_move((ball - foot).r(), ball_vel.r());
        if (n >= 0.0) {
            long m = static_cast<long>(std::floor(n));
            long a = accessable_step(f, p, param, m);
            long c = accessable_step(f, p, param, m + 1);
            if (a <= m) {
                // In time when the ball passes: the answer lies before.
                t_max = std::max(m, first_searched);
            } else if (c <= m + 1) {
                return m + 1;
            } else {
                // Not in time when it passes: chase it afterwards.
                t_min = std::max(m + 2, first_searched);
                if (max_step != -1) {
                    t_max = max_step + 1;
                } else {
                    t_max = m + 51;
                    while (!in_time(t_max)) {
                        t_max += 50;
                    }
                }
                t_max = std::max({t_max, first_searched, t_min});
            }
        }
        // Otherwise the ball stops before it passes the player: the default
        // bounds.
    }

    INTERNAL_ASSERT(t_min >= strict_calculate_step_threshold + 1);
    INTERNAL_ASSERT(t_max >= t_min);

    for (;;) {
        long mid = (t_min + t_max) / 2;
        if (mid == t_min) {
            return in_time(mid) ? t_min : t_max;
        }
        if (in_time(mid)) {
            t_max = mid;
        } else {
            t_min = mid;
        }
    }
}

long Field_Recog_Interface::strict_ball_lose_step(long max_step, long acc_level) const {
    static SServer_Time cache_time(-1);
    static long cache_acc_level = 0;
    static long cache_value = 0;

    SServer_Time now = current_time();
    if (now == cache_time && acc_level == cache_acc_level) {
        return cache_value;
    }
    cache_time = now;
    cache_acc_level = acc_level;

    if (!(ball().coordinate().accuracy_level() >= 0 && ball().velocity().accuracy_level() >= 0 &&
          self().body_angle().have_info())) {
        cache_value = 0;
        return cache_value;
    }

    // Each player with the speed and reach of its own type.
    struct Chaser {
        D2_Vector coordinate;
        double speed_max;
        double kickable;
    };
    std::vector<Chaser> players;
    auto collect = [&players](const Player_Reference& p) {
        const SServer_Param& param = p.param();
        players.push_back({p.coordinate(), param.PLAYER_SPEED_MAX(), param.kickable_distance()});
    };
    for (int i = 1; i <= MAX_PLAYER; ++i) {
        const Player_Reference& t = teammate(i);
        if (!t.self_player() && t.coordinate().accuracy_level() >= acc_level) {
            collect(t);
        }
    }
    for (int i = 1; i <= MAX_PLAYER; ++i) {
        const Player_Reference& o = opponent(i);
        if (o.coordinate().accuracy_level() >= acc_level) {
            collect(o);
        }
    }
    for (size_t j = 0; j < n_unknown_player(); ++j) {
        collect(unknown_player(static_cast<int>(j)));
    }

    const double ball_speed_max = sserver_param().BALL_SPEED_MAX();
    for (long t = 0; t <= max_step; ++t) {
        D2_Vector b = ball_predict_point(t);
        for (size_t k = 0; k < players.size();) {
            const Chaser& c = players[k];
            double d = (c.coordinate - b).r();
            if (d - c.kickable <= t * c.speed_max + 0.1) {
                cache_value = t;
                return cache_value;
            }
            if (d >= (c.speed_max + ball_speed_max) * (max_step - t) + 5.0) {
                // Too far to come into play before the limit.
                players.erase(players.begin() + static_cast<long>(k));
            } else {
                ++k;
            }
        }
    }
    cache_value = max_step + 1;
    return cache_value;
}

// Best access step over one category of players.  The players are asked
// in order of their distance to the ball: the nearest usually gets there
// first, and the limit it sets lets most of the others be answered by the
// distance bound alone.  Each later player is asked only up to best - 1, so
// a result that is not strictly better never replaces the best; a player at
// step 0 ends the search.
template <class Numbered, class Listed>
static long best_access_step(const Field_Recog_Interface& f, Numbered numbered, size_t n_listed,
                             Listed listed, long max_step, long acc_level) {
    struct Candidate {
        const Player_Reference* player;
        double ball_distance2;
    };
    std::vector<Player_Reference> listed_players;
    listed_players.reserve(n_listed);
    std::vector<Candidate> candidates;
    candidates.reserve(Field_Recog_Interface::MAX_PLAYER + n_listed);
    const D2_Vector ball = f.ball().coordinate();
    auto add = [&](const Player_Reference& p) {
        if (p.coordinate().accuracy_level() >= acc_level) {
            const D2_Vector d = p.coordinate() - ball;
            candidates.push_back({&p, d.x() * d.x() + d.y() * d.y()});
        }
    };
    for (int i = 1; i <= Field_Recog_Interface::MAX_PLAYER; ++i) {
        const Player_Reference* p = numbered(i);
        if (p != nullptr) {
            add(*p);
        }
    }
    for (size_t j = 0; j < n_listed; ++j) {
        listed_players.push_back(listed(static_cast<int>(j)));
        add(listed_players.back());
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         return a.ball_distance2 < b.ball_distance2;
                     });

    long best = -1;
    long limit = max_step;
    for (const Candidate& c : candidates) {
        const long s = player_ball_access_step(f, *c.player, limit);
        if (best == -1 || s < best) {
            best = s;
            if (s == 0) {
                break;
            }
            limit = s - 1;
        }
    }
    return best;
}

void Field_Recog_Interface::ball_access_step(long* self_step, long* teammate_step,
                                             long* opponent_step, long* unknown_step, long max_step,
                                             long acc_level) const {
    static SServer_Time cache_time(-1);
    static long cache_acc_level = 0;
    static long cache_max_step = 0;
    static bool cache_have_self = false;
    static bool cache_have_teammate = false;
    static bool cache_have_opponent = false;
    static bool cache_have_unknown = false;
    static long cache_self_access_step = 0;
    static long cache_teammate_access_step = 0;
    static long cache_opponent_access_step = 0;
    static long cache_unknown_access_step = 0;

    SServer_Time now = current_time();
    if (!(now == cache_time && acc_level == cache_acc_level && max_step == cache_max_step)) {
        cache_have_self = false;
        cache_have_teammate = false;
        cache_have_opponent = false;
        cache_have_unknown = false;
    }

    if (self_step != nullptr) {
        if (!cache_have_self) {
            cache_self_access_step = player_ball_access_step(*this, self(), max_step);
            cache_have_self = true;
        }
        *self_step = cache_self_access_step;
    }

    if (teammate_step != nullptr) {
        if (!cache_have_teammate) {
            cache_teammate_access_step = best_access_step(
                *this,
                [this](int i) -> const Player_Reference* {
                    const Player_Reference& p = teammate(i);
                    return p.self_player() ? nullptr : &p;
                },
                n_unknown_teammate(), [this](int j) { return unknown_teammate(j); }, max_step,
                acc_level);
            cache_have_teammate = true;
        }
        *teammate_step = cache_teammate_access_step;
    }

    if (opponent_step != nullptr) {
        if (!cache_have_opponent) {
            cache_opponent_access_step = best_access_step(
                *this, [this](int i) { return &opponent(i); }, n_unknown_opponent(),
                [this](int j) { return unknown_opponent(j); }, max_step, acc_level);
            cache_have_opponent = true;
        }
        *opponent_step = cache_opponent_access_step;
    }

    if (unknown_step != nullptr) {
        if (!cache_have_unknown) {
            cache_unknown_access_step = best_access_step(
                *this, [](int) -> const Player_Reference* { return nullptr; }, n_unknown_player(),
                [this](int j) { return unknown_player(j); }, max_step, acc_level);
            cache_have_unknown = true;
        }
        *unknown_step = cache_unknown_access_step;
    }

    cache_time = now;
    cache_acc_level = acc_level;
    cache_max_step = max_step;
}

//
// Blackboard
//
void Field_Recog_Interface::set_target_teammate(int num) const {
    target_teammate = num;
    have_target_teammate_flag = true;
}

bool Field_Recog_Interface::have_target_teammate() const {
    return have_target_teammate_flag;
}

int Field_Recog_Interface::get_target_teammate() const {
    return target_teammate;
}

void Field_Recog_Interface::set_target_point(const D2_Vector& point) const {
    target_point = point;
    have_target_point_flag = true;
}

bool Field_Recog_Interface::have_target_point() const {
    return have_target_point_flag;
}

D2_Vector Field_Recog_Interface::get_target_point() const {
    return target_point;
}

void Field_Recog_Interface::set_message(const std::string& mes) const {
    message = mes;
    have_message_flag = true;
}

bool Field_Recog_Interface::have_message() const {
    return have_message_flag;
}

std::string Field_Recog_Interface::get_message() const {
    return message;
}
