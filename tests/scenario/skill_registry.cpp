/*
 * Turns a skill's name and argument words into an action, and words the errors a scene's author
 * reads. The readers convert one word at a time and throw Skill_Argument_Error with the argument's
 * position. make() runs the named factory on those words and puts the skill's name and usage in
 * front of such an error.
 */
#include "skill_registry.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Indexes start at 0 but messages count from 1: i = 1 is reported as argument 2.
Skill_Argument_Error bad_argument(std::size_t i, const std::string& what, const std::string& word) {
    return Skill_Argument_Error("argument " + std::to_string(i + 1) + " \"" + word + "\" is not " +
                                what);
}

} // namespace

const std::string& Skill_Arguments::word(std::size_t i) const {
    if (i >= words_.size())
        throw Skill_Argument_Error("argument " + std::to_string(i + 1) + " is missing");
    return words_[i];
}

double Skill_Arguments::number(std::size_t i) const {
    const std::string& w = word(i);
    // strtod never clears errno, so an older failure would reject a good number.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    // An empty word would otherwise pass as 0, since end already equals its end. "nan" and "inf"
    // parse without an error, so isfinite has to reject them.
    if (w.empty() || errno != 0 || end != w.c_str() + w.size() || !std::isfinite(v))
        throw bad_argument(i, "a number", w);
    return v;
}

double Skill_Arguments::number_or(std::size_t i, double fallback) const {
    // The fallback covers only an absent argument; a malformed one still throws.
    return i < words_.size() ? number(i) : fallback;
}

long Skill_Arguments::integer(std::size_t i) const {
    const std::string& w = word(i);
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(w.c_str(), &end, 10);
    // "1.5" stops at the dot, so end falls short of the word's end; a value too large for long
    // sets errno.
    if (w.empty() || errno != 0 || end != w.c_str() + w.size())
        throw bad_argument(i, "a whole number", w);
    return v;
}

long Skill_Arguments::integer_or(std::size_t i, long fallback) const {
    return i < words_.size() ? integer(i) : fallback;
}

D2_Vector Skill_Arguments::point(std::size_t i) const {
    return D2_Vector(number(i), number(i + 1));
}

void Skill_Registry::add(const std::string& name, const std::string& usage, Factory make) {
    if (!skills_.emplace(name, Entry{usage, std::move(make)}).second)
        throw std::logic_error("skill \"" + name + "\" registered twice");
}

ref_count_ptr<Soccer_Action> Skill_Registry::make(const std::string& name,
                                                  const Field_Recog_Interface& f,
                                                  const Skill_Arguments& args) const {
    const auto it = skills_.find(name);
    if (it == skills_.end())
        throw Skill_Argument_Error("no skill \"" + name + "\"");
    try {
        ref_count_ptr<Soccer_Action> skill = it->second.make(f, args);
        // Thrown inside the try, so a null result also gets the name and usage prefix. The unknown
        // name above does not.
        if (!skill)
            throw Skill_Argument_Error("cannot be built from these arguments");
        return skill;
    } catch (const Skill_Argument_Error& e) {
        throw Skill_Argument_Error(name + " " + it->second.usage + ": " + e.what());
    }
}

std::string Skill_Registry::usage() const {
    std::string text;
    for (const auto& entry : skills_)
        text += entry.first + (entry.second.usage.empty() ? "" : " " + entry.second.usage) + "\n";
    return text;
}
