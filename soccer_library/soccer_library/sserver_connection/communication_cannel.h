// A text channel that owns one connection and offers its text-oriented subset.
#pragma once

#include <cstddef>
#include <string>

#include "ref_count_ptr.h"
#include "udp_connection.h"

// A text channel over one owned connection.  Receives never adopt the
// sender's port and report whether any text arrived.
template <class Connection>
class Communication_Cannel {
public:
    Communication_Cannel(const std::string& host, int port, bool debug, size_t max_msg_len,
                         long max_response)
        : con(host, port, debug, max_msg_len, max_response) {}
    Communication_Cannel(const Communication_Cannel&) = delete;
    Communication_Cannel& operator=(const Communication_Cannel&) = delete;

    virtual ~Communication_Cannel() {}
    virtual operator bool() const { return static_cast<bool>(con); }
    virtual bool responsive() const { return con.responsive(); }
    virtual int send(const std::string& mes) {
        int n = con.send(mes);
        return n == static_cast<int>(mes.size()) ? n : -1;
    }
    virtual bool recv(ref_count_ptr<std::string>* data, bool block) {
        con.recv(data, block, false);
        return !(*data)->empty();
    }
    virtual bool recv(ref_count_ptr<std::string>* data, long usec) {
        con.recv(data, usec, false);
        return !(*data)->empty();
    }
    virtual bool recv(std::string* data, bool block) {
        con.recv(data, block, false);
        return !data->empty();
    }
    virtual bool recv(std::string* data, long usec) {
        con.recv(data, usec, false);
        return !data->empty();
    }

protected:
    Connection con;
};

extern template class Communication_Cannel<UDP_Connection>;
