// The stamina capacity of a half: what a player recovers is taken from it,
// and with none left it recovers nothing.
#include "core/sim_physics.h"

#include <gtest/gtest.h>

namespace {

TEST(Sim_Stamina_Capacity, RecoveryIsTakenFromTheCapacity) {
    struct Case {
        const char* what;
        double configured; // stamina_capacity of the configuration
        double stamina;    // before the cycle
        double capacity;
        double stamina_after;
        double capacity_after;
    };
    const Case cases[] = {
        {"plenty: the full recovery", 130600, 7900, 130600, 7945, 130555},
        {"only up to the maximum", 130600, 7990, 130555, 8000, 130545},
        {"nothing to recover", 130600, 8000, 130500, 8000, 130500},
        {"the rest of the capacity", 130600, 7900, 5, 7905, 0},
        {"none left", 130600, 7900, 0, 7900, 0},
        {"unlimited", -1, 7900, 0, 7945, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim_Config config;
        config.stamina_capacity = c.configured;
        const Sim_Rules rules(config);
        Sim_Random random(1);
        const Sim_Physics physics(rules, random);
        Sim_Player p;
        p.type = rules.type(0);
        p.stamina = c.stamina;
        p.capacity = c.capacity;
        physics.update_stamina(p);
        EXPECT_DOUBLE_EQ(p.stamina, c.stamina_after);
        EXPECT_DOUBLE_EQ(p.capacity, c.capacity_after);
    }
}

} // namespace
