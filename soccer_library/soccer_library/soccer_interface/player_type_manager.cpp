/*
 * Keeps the announced player types beside ready-made parameter sets, so that param is a mere
 * lookup. The register methods change the server's parameters or the type table first and then
 * call rebuild, which copies the plain parameters and lays the type's record over them. The
 * player-parameter message has to come before the types it counts, since an id beyond the table is
 * dropped.
 */
#include "player_type_manager.h"

Player_Type_Manager::Player_Type_Manager(const SServer_Param& param)
    : types(1, ref_count_ptr<const Server_Raw_Player_Type_Info>(new Server_Raw_Player_Type_Info())),
      server(param), sets() {
    server.clear_player_type();
    rebuild(0);
}

void Player_Type_Manager::rebuild(size_t id) {
    while (sets.size() <= id) {
        sets.push_back(server);
    }
    // Starting from the plain parameters drops whatever an earlier type record left in the set;
    // assigning in place keeps references to it valid.
    sets[id] = server;
    // A record the parameter set refuses (the all-zero placeholder, a
    // garbled message) leaves the server's parameters.
    if (id < types.size() && types[id]) {
        sets[id].set_player_type(*types[id]);
    }
}

void Player_Type_Manager::register_server_param(
    const ref_count_ptr<const Server_Raw_Server_Param_Info>& info) {
    if (!info) {
        return;
    }
    server.overwrite_server_param(*info);
    for (size_t i = 0; i < sets.size(); ++i) {
        rebuild(i);
    }
}

void Player_Type_Manager::set_dash_power_range(double min_dash_power, double max_dash_power) {
    server.set_dash_power_range(min_dash_power, max_dash_power);
    for (size_t i = 0; i < sets.size(); ++i) {
        rebuild(i);
    }
}

void Player_Type_Manager::register_player_param(
    const ref_count_ptr<const Server_Raw_Player_Param_Info>& info) {
    if (!info) {
        return;
    }
    const int count = info->player_types;
    // The count comes from the network: a negative or absurd one is not
    // allowed to size the table.
    if (count < 0 || count > MAX_PLAYER_TYPES) {
        return;
    }
    if (static_cast<size_t>(count) == types.size()) {
        return;
    }
    // Clearing first empties the old slots too, which resize alone would keep. Sets beyond a
    // smaller table remain, reset to the server's parameters.
    types.clear();
    types.resize(static_cast<size_t>(count));
    for (size_t i = 0; i < sets.size(); ++i) {
        rebuild(i);
    }
}

void Player_Type_Manager::register_player_type(
    const ref_count_ptr<const Server_Raw_Player_Type_Info>& info) {
    if (!info) {
        return;
    }
    const int id = info->id;
    if (id >= 0 && static_cast<size_t>(id) < types.size()) {
        types[static_cast<size_t>(id)] = info;
        // Ids may arrive in any order: with one set present, id 5 appends sets 1 to 5 and applies
        // the record to the last.
        rebuild(static_cast<size_t>(id));
    }
}

int Player_Type_Manager::n_type() const {
    return static_cast<int>(types.size());
}

ref_count_ptr<const Server_Raw_Player_Type_Info> Player_Type_Manager::get_type(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= types.size()) {
        return ref_count_ptr<const Server_Raw_Player_Type_Info>();
    }
    return types[static_cast<size_t>(i)];
}

bool Player_Type_Manager::valid() const {
    // An empty table, after an announced count of 0, counts as valid.
    for (const ref_count_ptr<const Server_Raw_Player_Type_Info>& t : types) {
        if (!t) {
            return false;
        }
    }
    return true;
}

const SServer_Param& Player_Type_Manager::param(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= types.size() || !types[static_cast<size_t>(i)] ||
        static_cast<size_t>(i) >= sets.size()) {
        // This reference stays on the plain parameters even after the type is announced, so a
        // caller must ask again to get the type's own set.
        return server;
    }
    return sets[static_cast<size_t>(i)];
}
