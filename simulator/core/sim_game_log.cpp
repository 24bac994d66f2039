/*
 * Turns the snapshots of a match into the lines of a replayable log. The constructor writes the
 * header and parameters, on_step() adds a show line per step, preceded by play mode and team lines
 * when these changed, and finish() appends the result. The latest state is kept apart from the
 * state last written, so changes can be detected and finish() can report the final score without a
 * snapshot.
 */
#include "core/sim_game_log.h"

#include "core/sim_named_params.h"
#include "core/sim_show.h"
#include "core/sim_text.h"

#include <ctime>

namespace {

const char* name_or_null(const std::string& name) {
    return name.empty() ? "null" : name.c_str();
}

} // namespace

Sim_Game_Log::Sim_Game_Log(std::ostream& out, const Sim_Config& config, std::string result_stamp)
    : out_(out), stamp_(std::move(result_stamp)) {
    line_.reserve(4096);
    out_ << "ULG6\n";
    for (const std::string& m : sim_named_parameter_messages(config))
        out_ << m << '\n';
}

std::string Sim_Game_Log::stamp_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Twelve digits and the terminator fit easily into the buffer.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M", &local);
    return buffer;
}

void Sim_Game_Log::append_team_line(long cycle) {
    line_ += "(team ";
    sim_append_int(line_, cycle);
    line_ += ' ';
    line_ += name_or_null(names_[0]);
    line_ += ' ';
    line_ += name_or_null(names_[1]);
    line_ += ' ';
    sim_append_int(line_, score_[0]);
    line_ += ' ';
    sim_append_int(line_, score_[1]);
    line_ += ")\n";
}

void Sim_Game_Log::on_step(const Sim_Snapshot& s) {
    if (finished_)
        return;
    // The state is remembered even before the kick-off, when nothing is written, so finish() knows
    // names and score in a match that never started.
    const long cycle = s.time.cycle;
    cycle_ = cycle;
    for (int side = 0; side < 2; ++side) {
        if (names_[side] != s.team_names[side])
            names_[side] = s.team_names[side];
        score_[side] = s.score[side];
    }
    if (s.play_mode == "before_kick_off")
        return;
    // All lines of a step are gathered in one reused buffer and written with a single call.
    line_.clear();
    if (s.play_mode != written_mode_) {
        written_mode_ = s.play_mode;
        line_ += "(playmode ";
        sim_append_int(line_, cycle);
        line_ += ' ';
        line_ += s.play_mode;
        line_ += ")\n";
    }
    bool teams_changed = false;
    // The written scores start at -1, so the first logged step always produces a team line, even
    // at 0-0 with unchanged names.
    for (int side = 0; side < 2; ++side)
        if (names_[side] != written_names_[side] || score_[side] != written_score_[side]) {
            written_names_[side] = names_[side];
            written_score_[side] = score_[side];
            teams_changed = true;
        }
    if (teams_changed)
        append_team_line(cycle);
    line_ += "(show ";
    sim_append_int(line_, cycle);
    line_ += ' ';
    sim_append_show_entries(line_, s);
    line_ += ")\n";
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void Sim_Game_Log::finish() {
    if (finished_)
        return;
    // Set before writing, so a second call adds no second result and on_step() ignores later
    // snapshots.
    finished_ = true;
    line_.clear();
    line_ += "(msg ";
    sim_append_int(line_, cycle_);
    line_ += " 1 \"(result ";
    line_ += stamp_;
    line_ += ' ';
    line_ += name_or_null(names_[0]);
    line_ += '_';
    sim_append_int(line_, score_[0]);
    line_ += "-vs-";
    line_ += name_or_null(names_[1]);
    line_ += '_';
    sim_append_int(line_, score_[1]);
    line_ += ")\")\n";
    append_team_line(cycle_);
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    out_.flush();
}
