// Helpers shared by the in-process match tests.
#pragma once

#include "core/sim_command.h"
#include "core/sim_config.h"
#include "core/sim_match.h"
#include "fixture_path.h"

#include <gtest/gtest.h>

#include <fstream>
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

// The first message received at `ms` in a transcript that begins with `head`,
// with the escaped line feed restored.  Transcripts are "<ms>\t<message>"
// (*.recv.txt) or "<ms>\tRECV|SEND\t<message>" (*.log.txt).
inline std::string recorded(const std::string& file, int ms, const std::string& head) {
    std::ifstream in(fixture_path("real_server/" + file));
    std::string line;
    const std::string stamp = std::to_string(ms) + "\t";
    while (std::getline(in, line)) {
        if (line.compare(0, stamp.size(), stamp) != 0)
            continue;
        std::string text = line.substr(stamp.size());
        if (text.compare(0, 5, "SEND\t") == 0)
            continue;
        if (text.compare(0, 5, "RECV\t") == 0)
            text.erase(0, 5);
        if (text.compare(0, head.size(), head) != 0)
            continue;
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
                out += '\n';
                ++i;
            } else {
                out += text[i];
            }
        }
        return out;
    }
    ADD_FAILURE() << "no " << head << " at " << ms << " in " << file;
    return std::string();
}
