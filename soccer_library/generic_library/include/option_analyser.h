// General command-line parser: short options joinable in one argument, long options by full text.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ref_count_ptr.h"

// Parses a command line into variables of a derived object.  The derived
// class registers each option with a descriptor bound to one of its
// variables, calls analyse() once and then reads its variables.
class Option_Analyser {
public:
    // What one option does with the arguments that follow it.
    class Option_Descripter {
    public:
        virtual ~Option_Descripter() {}
        // args holds every argument after the option.  Returns how many of
        // them the option consumed, or a negative number when it failed.
        virtual int execute(const std::vector<std::string>& args) const;
    };

    // Sets a bool to true; takes no argument.
    class Flag_On_Option_Descripter : public Option_Descripter {
    public:
        explicit Flag_On_Option_Descripter(bool* f) : flag(f) {}
        int execute(const std::vector<std::string>& args) const override;

    private:
        bool* flag;
    };

    // Sets a bool to false; takes no argument.
    class Flag_Off_Option_Descripter : public Option_Descripter {
    public:
        explicit Flag_Off_Option_Descripter(bool* f) : flag(f) {}
        int execute(const std::vector<std::string>& args) const override;

    private:
        bool* flag;
    };

    // Inverts a bool; takes no argument.
    class Flag_Toggle_Option_Descripter : public Option_Descripter {
    public:
        explicit Flag_Toggle_Option_Descripter(bool* f) : flag(f) {}
        int execute(const std::vector<std::string>& args) const override;

    private:
        bool* flag;
    };

    // Reads one decimal int argument, -2147483647 to 2147483646.
    class Integer_Option_Descripter : public Option_Descripter {
    public:
        explicit Integer_Option_Descripter(int* i) : integer(i) {}
        int execute(const std::vector<std::string>& args) const override;

    private:
        int* integer;
    };

    // Reads one floating-point argument.
    class Float_Option_Descripter : public Option_Descripter {
    public:
        explicit Float_Option_Descripter(double* d) : number(d) {}
        int execute(const std::vector<std::string>& args) const override;

    private:
        double* number;
    };

    // Copies one argument unchanged, whatever it looks like.
    class String_Option_Descripter : public Option_Descripter {
    public:
        explicit String_Option_Descripter(std::string* s) : str(s) {}
        int execute(const std::vector<std::string>& args) const override;

    private:
        std::string* str;
    };

    Option_Analyser();
    virtual ~Option_Analyser();
    // The descriptors point at this object's own variables, so a copy would
    // write into the original.
    Option_Analyser(const Option_Analyser&) = delete;
    Option_Analyser& operator=(const Option_Analyser&) = delete;

    // Parses the whole command line; false (and invalid) at the first error.
    virtual bool analyse(int argc, const char* const* argv);
    // The arguments that were not options, in command-line order.
    virtual std::vector<std::string> rest() const;
    // argv[0] of the analysed command line.
    virtual std::string program_name() const;
    // Writes the usage text; the base writes nothing.
    virtual void usage(std::ostream& out) const;
    // Final consistency check after all options were read.
    virtual bool check() const;
    // False once an analysis failed.
    virtual explicit operator bool() const;

    // Registration; a later registration of the same key replaces the
    // earlier one.  The character -1 and the empty name are ignored.
    virtual void add_short_option(int c, const ref_count_ptr<const Option_Descripter>& d);
    virtual void add_long_option(const std::string& name,
                                 const ref_count_ptr<const Option_Descripter>& d);
    virtual void add_option(int c, const std::string& name,
                            const ref_count_ptr<const Option_Descripter>& d);

    virtual void add_short_option_flag_on(int c, bool* flag);
    virtual void add_long_option_flag_on(const std::string& name, bool* flag);
    virtual void add_option_flag_on(int c, const std::string& name, bool* flag);
    virtual void add_option_flag_off(int c, const std::string& name, bool* flag);
    virtual void add_short_option_flag_off(int c, bool* flag);
    virtual void add_long_option_flag_off(const std::string& name, bool* flag);
    virtual void add_short_option_flag_toggle(int c, bool* flag);
    virtual void add_long_option_flag_toggle(const std::string& name, bool* flag);
    virtual void add_option_flag_toggle(int c, const std::string& name, bool* flag);
    virtual void add_short_option_integer(int c, int* integer);
    virtual void add_long_option_integer(const std::string& name, int* integer);
    virtual void add_option_integer(int c, const std::string& name, int* integer);
    virtual void add_short_option_float(int c, double* number);
    virtual void add_long_option_float(const std::string& name, double* number);
    virtual void add_option_float(int c, const std::string& name, double* number);
    virtual void add_short_option_string(int c, std::string* str);
    virtual void add_long_option_string(const std::string& name, std::string* str);
    virtual void add_option_string(int c, const std::string& name, std::string* str);

private:
    // Runs one option's descriptor on the arguments after position i and
    // advances i past what it consumed; false when the option failed.
    bool run_option(const Option_Descripter& d, int argc, const char* const* argv, int* i);

    std::map<int, ref_count_ptr<const Option_Descripter>> short_option_map;
    std::map<std::string, ref_count_ptr<const Option_Descripter>> long_option_map;
    std::string argv_0;
    std::vector<std::string> rest_options;
    bool valid;
};
