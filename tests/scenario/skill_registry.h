// The skills a scenario player can run, by name, with their arguments.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "field_recog_interface.h"
#include "ref_count_ptr.h"
#include "soccer_action.h"

// The words given after a skill's name on the scenario player's command
// line, read as the skill needs them.  A missing or malformed argument
// throws Skill_Argument_Error.
class Skill_Arguments {
public:
    Skill_Arguments() = default;
    explicit Skill_Arguments(std::vector<std::string> words) : words_(std::move(words)) {}

    std::size_t size() const { return words_.size(); }
    const std::vector<std::string>& words() const { return words_; }
    // Argument i as a finite number.
    double number(std::size_t i) const;
    // Argument i as a number, or `fallback` when there are only i arguments.
    double number_or(std::size_t i, double fallback) const;
    // Argument i as a whole number.
    long integer(std::size_t i) const;
    long integer_or(std::size_t i, long fallback) const;
    // Argument i as it was written.
    const std::string& word(std::size_t i) const;
    // Arguments i and i + 1 as a point (x, y).
    D2_Vector point(std::size_t i) const;

private:
    std::vector<std::string> words_;
};

// A skill's name or arguments that the registry cannot build from.
class Skill_Argument_Error : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Named skills: name + arguments -> a new action reading the world through
// a query interface.  The scenario player's skills are all added in
// register_scenario_skills() (scenario_skills.cpp).
class Skill_Registry {
public:
    using Factory = std::function<ref_count_ptr<Soccer_Action>(const Field_Recog_Interface& f,
                                                               const Skill_Arguments& args)>;

    // Adds a skill; `usage` names its arguments ("POWER [CYCLES]").  A name
    // given twice throws std::logic_error.
    void add(const std::string& name, const std::string& usage, Factory make);
    bool has(const std::string& name) const { return skills_.count(name) != 0; }
    // A new instance of the named skill; throws Skill_Argument_Error for an
    // unknown name or arguments it cannot take.
    ref_count_ptr<Soccer_Action> make(const std::string& name, const Field_Recog_Interface& f,
                                      const Skill_Arguments& args) const;
    // One line per skill: "NAME USAGE".
    std::string usage() const;

private:
    struct Entry {
        std::string usage;
        Factory make;
    };
    std::map<std::string, Entry> skills_;
};

// Adds every skill a scenario can name to `registry`: the one place where
// skills are made available to scenes.
void register_scenario_skills(Skill_Registry& registry);
