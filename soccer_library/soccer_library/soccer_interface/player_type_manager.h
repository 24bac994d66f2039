// The table of heterogeneous player types announced by the server.
#pragma once

#include "ref_count_ptr.h"
#include "server_raw_param_info.h"
#include "sserver_param.h"

#include <vector>

// One slot per player type id, filled as the server's player-type messages
// arrive; the player-parameter message sets the number of slots.
class Player_Type_Manager {
public:
    // Largest number of player types accepted from the server; a larger
    // count in a player-parameter message is ignored.
    static constexpr int MAX_PLAYER_TYPES = 256;

private:
    std::vector<ref_count_ptr<const Server_Raw_Player_Type_Info>> types;

public:
    // Starts with one all-zero type, so the table is valid before the
    // server speaks.
    explicit Player_Type_Manager(const SServer_Param& param);

    void register_server_param(const ref_count_ptr<const Server_Raw_Server_Param_Info>& info);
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
};
