#pragma once
// A key and a self-signed certificate for 127.0.0.1, made at run time into a scratch folder,
// so local TLS servers need no certificate checked into the tree.

#include <string>

#include "tests/support/TempFolder.h"

namespace qe::test {

class SelfSignedCertificate {
public:
    // Runs the openssl tool; made() says whether both files came out.
    SelfSignedCertificate();

    bool made() const { return made_; }
    // The certificate, which is also its own authority: the file a client is told to trust.
    std::string certificatePath() const { return folder_.path("cert.pem"); }
    std::string keyPath() const { return folder_.path("key.pem"); }

private:
    TempFolder folder_;
    bool made_ = false;
};

}  // namespace qe::test
