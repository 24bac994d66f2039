/*
 * Turns match events into text lines. Each handler calls begin(), which empties the shared buffer
 * line_ and writes the time, then appends its own part, and end() hands the finished line to the
 * stream in a single write. Handlers must therefore not overlap on one object. Message text is
 * escaped on the way in, and numbers share one precision.
 */
#include "core/sim_text_log.h"

#include "core/sim_text.h"

namespace {

// The message as one line: up to its first NUL, trailing line ends dropped,
// control characters inside escaped.
void append_message(std::string& out, const std::string& text) {
    std::size_t end = text.find('\0');
    if (end == std::string::npos)
        end = text.size();
    // Trimming starts from the NUL position, so a line end just before the terminator is dropped
    // too.
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r'))
        --end;
    static const char hex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < end; ++i) {
        // Where plain char is signed, bytes from 0x80 up would be negative and pass the control
        // test below. As unsigned they are copied unchanged, while 0x1b becomes \x1b.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if ((c < 0x20 && c != '\t') || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else
            out += static_cast<char>(c);
    }
}

// A tiny negative such as -0.00004 comes out as 0 here, without a sign.
void append_number(std::string& out, double value) {
    sim_append_fixed(out, value, 4);
}

const char* result_word(Sim_Ball_Event_Result r) {
    // With no default case, compilers that check enum switches can point out a newly added result.
    switch (r) {
    case Sim_Ball_Event_Result::kicked:
        return "kicked";
    case Sim_Ball_Event_Result::out_of_reach:
        return "out_of_reach";
    case Sim_Ball_Event_Result::not_allowed:
        return "not_allowed";
    case Sim_Ball_Event_Result::caught:
        return "caught";
    case Sim_Ball_Event_Result::missed:
        return "missed";
    case Sim_Ball_Event_Result::none:
        break;
    }
    return "none";
}

} // namespace

// Only a reference is kept, so the stream must outlive the log. The reserve is a starting size;
// longer lines make the buffer grow.
Sim_Text_Log::Sim_Text_Log(std::ostream& out) : out_(out) {
    line_.reserve(512);
}

void Sim_Text_Log::begin(const Sim_Time& t) {
    line_.clear();
    sim_append_int(line_, t.cycle);
    line_ += ',';
    sim_append_int(line_, t.stoppage);
    line_ += '\t';
}

// Does not flush, so the line may stay in the stream's buffer until flush() is called.
void Sim_Text_Log::end() {
    line_ += '\n';
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void Sim_Text_Log::on_message(const Sim_Time& t, const std::string& sender,
                              const std::string& text) {
    begin(t);
    line_ += "Recv ";
    line_ += sender;
    line_ += ": ";
    append_message(line_, text);
    end();
}

// The word goes in unescaped, so it has to be free of line breaks to keep one call on one line.
void Sim_Text_Log::on_referee(const Sim_Time& t, const std::string& word) {
    begin(t);
    line_ += "(referee ";
    line_ += word;
    line_ += ')';
    end();
}

void Sim_Text_Log::on_ball_event(const Sim_Time& t, const Sim_Ball_Event& e) {
    begin(t);
    switch (e.kind) {
    case Sim_Ball_Event_Kind::kick:
        line_ += "(kick ";
        break;
    case Sim_Ball_Event_Kind::catch_ball:
        line_ += "(catch ";
        break;
    case Sim_Ball_Event_Kind::touch:
        line_ += "(touch ";
        break;
    }
    line_ += e.side == 0 ? 'l' : 'r';
    line_ += ' ';
    sim_append_int(line_, e.unum);
    // Power belongs to kicks alone; direction and result are shared by kicks and catches, so a
    // touch goes straight on to the ball.
    if (e.kind == Sim_Ball_Event_Kind::kick) {
        line_ += " (power ";
        append_number(line_, e.power);
        line_ += ')';
    }
    if (e.kind != Sim_Ball_Event_Kind::touch) {
        line_ += " (dir ";
        append_number(line_, e.direction);
        line_ += ") (result ";
        line_ += result_word(e.result);
        line_ += ')';
    }
    line_ += " (ball";
    for (double v : {e.ball_pos.x, e.ball_pos.y, e.ball_vel.x, e.ball_vel.y}) {
        line_ += ' ';
        append_number(line_, v);
    }
    // The first bracket closes the ball group, the second the event opened in the switch.
    line_ += "))";
    end();
}

void Sim_Text_Log::flush() {
    out_.flush();
}
