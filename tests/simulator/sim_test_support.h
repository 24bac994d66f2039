// Helpers shared by the in-process match tests.
#pragma once

#include "core/sim_command.h"
#include "core/sim_config.h"
#include "core/sim_match.h"

#include <string>
#include <vector>

// Registers a player (or a coach) of `team`; returns its client id.
inline int join(Sim_Match& match, const std::string& team, bool goalie = false,
                bool coach = false) {
    std::string text = "(init " + team + " (version 7.08)";
    if (goalie)
        text += " (goalie)";
    text += ")";
    return match.connect(Sim_Command::parse(text), coach);
}

// Everything queued for one client, in order; the outbox is emptied.
inline std::vector<std::string> drain(Sim_Match& match, int client) {
    std::vector<std::string> texts;
    for (const Sim_Outgoing& o : match.take_outbox())
        if (o.client == client)
            texts.push_back(o.text);
    return texts;
}

// Messages of one client beginning with `head`.
inline std::vector<std::string> with_head(const std::vector<std::string>& texts,
                                          const std::string& head) {
    std::vector<std::string> out;
    for (const std::string& t : texts)
        if (t.compare(0, head.size(), head) == 0)
            out.push_back(t);
    return out;
}

// Ticks the clock through `n` whole cycles (100 ms each).
inline void run_cycles(Sim_Match& match, int n) {
    for (int i = 0; i < n * 10; ++i)
        match.tick();
}
