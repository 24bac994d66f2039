// Reference objects that name things on the field and answer questions
// about them through the query interface.
#pragma once

#include "s_basic.h"
#include "server_raw_info.h"

class Field_Recog_Interface;

// The referee state as seen through a query interface.
class Play_Mode_Reference {
protected:
    const Field_Recog_Interface* field;

public:
    explicit Play_Mode_Reference(const Field_Recog_Interface& f);
    virtual ~Play_Mode_Reference();

    virtual Play_Mode mode() const;
    // Server cycle at which the current play mode began.
    virtual long start_time() const;
    // The referee decision that started the current play mode.
    virtual Server_Raw_Whistle_Info start_reason() const;
    // The ball may be kicked in this mode.
    virtual bool kickable_mode() const;
    // The goalie may catch in this mode.
    virtual bool catchable_mode() const;
    // The server accepts move commands in this mode.
    virtual bool movable_mode() const;
    virtual operator Play_Mode() const;
    virtual bool operator==(Play_Mode::Mode m) const;
    virtual bool operator!=(Play_Mode::Mode m) const;
};
