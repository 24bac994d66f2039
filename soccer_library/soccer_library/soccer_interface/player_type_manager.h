// The table of heterogeneous player types announced by the server.
#pragma once

#include "ref_count_ptr.h"
#include "server_raw_param_info.h"
#include "sserver_param.h"

#include <deque>
#include <vector>

// One slot per player type id, filled as the server's player-type messages
// arrive; the player-parameter message sets the number of slots.  Beside
// the records it keeps, for every announced type, the parameter set of a
// player of that type: the server's parameters with the type's physics.
class Player_Type_Manager {
public:
    // Largest number of player types accepted from the server; a larger
    // count in a player-parameter message is ignored.
    static constexpr int MAX_PLAYER_TYPES = 256;

private:
    std::vector<ref_count_ptr<const Server_Raw_Player_Type_Info>> types;
    // The server's parameters without a player type (the default type).
    SServer_Param server;
    // sets[i]: the parameter set of type i.  A deque that never shrinks, so
    // that the references param() hands out stay valid while the manager
    // lives; their values follow later announcements.
    std::deque<SServer_Param> sets;

    void rebuild(size_t id);

public:
    // Starts with one all-zero type, so the table is valid before the
    // server speaks; the parameter sets start from the given parameters.
    explicit Player_Type_Manager(const SServer_Param& param);

    // The server's parameters, on which every type's set is built.
    void register_server_param(const ref_count_ptr<const Server_Raw_Server_Param_Info>& info);
    // The dash powers the server executes (SServer_Param::set_dash_power_range)
    // for every type; no parameter message announces them.
    void set_dash_power_range(double min_dash_power, double max_dash_power);
    // Resizes the table to the announced count of types (emptying every
    // slot) unless it already has that many slots.
    void register_player_param(const ref_count_ptr<const Server_Raw_Player_Param_Info>& info);
    // Stores the type in its slot; ids outside the table are ignored.
    void register_player_type(const ref_count_ptr<const Server_Raw_Player_Type_Info>& info);

    int n_type() const;
    // Slot i, or an empty pointer when i is out of range or the slot empty.
    ref_count_ptr<const Server_Raw_Player_Type_Info> get_type(int i) const;
    // True when every slot holds a type.
    bool valid() const;

    // The parameter set of a player of type i: the server's parameters with
    // that type's physics applied; the server's parameters alone (the
    // default type) when type i is unknown or not yet announced.
    const SServer_Param& param(int i) const;
};
