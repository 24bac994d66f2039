// A hand-built scene for the referee's rules: a match without noise, players
// placed by hand and the referee's words collected as the players hear them.
#pragma once

#include "core/sim_vec.h"
#include "sim_test_support.h"

#include <memory>
#include <string>
#include <vector>

// A match in which tests place players and the ball and read the referee.
struct Sim_Scene {
    Sim_Config config;
    std::unique_ptr<Sim_Match> match;
    std::vector<std::string> words; // referee words heard by the listener
    int listener = -1;              // first registered player

    // Starts the match (no automatic kick-off) without noise.
    void start() {
        config.kick_off_wait = -1;
        match.reset(new Sim_Match(config));
        match->set_noise_free(true);
        listener = -1;
        words.clear();
    }
    // Registers a player of the left ("L") or right ("R") team.
    int player(int side, bool goalie = false) {
        const int id = join(*match, side == 0 ? "L" : "R", goalie);
        if (listener < 0)
            listener = id;
        collect();
        return id;
    }
    void put(int client, double x, double y, double body = 0.0, double vx = 0.0, double vy = 0.0) {
        Sim_Player_Placement p;
        p.x = x;
        p.y = y;
        p.vx = vx;
        p.vy = vy;
        p.body = body;
        match->place_player(client, p);
    }
    void ball(double x, double y, double vx = 0.0, double vy = 0.0) {
        match->place_ball(x, y, vx, vy);
    }
    Sim_Vec ball_pos() const {
        double x, y, vx, vy;
        match->ball_state(x, y, vx, vy);
        return Sim_Vec(x, y);
    }
    Sim_Vec pos(int client) const {
        const Sim_Player_Placement p = match->player_state(client);
        return Sim_Vec(p.x, p.y);
    }
    // Runs whole cycles, collecting the referee's words.
    void cycles(int n) {
        for (int i = 0; i < n * 10; ++i) {
            match->tick();
            collect();
        }
    }
    void send(int client, const std::string& text) {
        match->receive(client, text);
        collect();
    }
    // The referee words heard since the last call.
    std::vector<std::string> heard() {
        collect();
        std::vector<std::string> out;
        out.swap(words);
        return out;
    }

private:
    void collect() {
        for (const Sim_Outgoing& o : match->take_outbox()) {
            if (o.client != listener || o.text.compare(0, 6, "(hear ") != 0)
                continue;
            const std::size_t at = o.text.find(" referee ");
            if (at != std::string::npos)
                words.push_back(o.text.substr(at + 9, o.text.size() - at - 10));
        }
    }
};
