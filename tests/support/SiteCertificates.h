#pragma once
// A site's certificates made for the test program: a CA, a certificate it issued for
// "localhost" and 127.0.0.1 with its key, and a second CA that issued nothing of the
// service's. Made with openssl once a day for the build's test programs.

#include <QString>

namespace testsupport {

class SiteCertificates {
public:
    static const SiteCertificates& get();
    // A file of the set: "ca.pem", "other-ca.pem", "server.crt", "server.key".
    QString file(const char* name) const;
    bool ok() const { return ok_; }

private:
    SiteCertificates();
    QString folder_;
    bool ok_ = false;
};

} // namespace testsupport
