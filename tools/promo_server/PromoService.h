#pragma once
// A small promotion service for the desktop and the tests: the app list of a handful of sample
// apps with their icons from the data set, the three reports accepted, every request logged.

#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace quillora {

class PromoService {
public:
    // One request as it arrived: its form fields (from the body or the query) and headers.
    struct Request {
        std::string method;
        std::string path;
        std::string body;
        std::multimap<std::string, std::string> fields;
        std::multimap<std::string, std::string> headers;
    };

    // The sample apps' names and icons, in list order.
    struct SampleApp {
        const char* name;
        const char* package;
        // Under the data set's "kvad/sample/".
        const char* icon;
        // A store link rather than a web page.
        bool storeLink;
    };
    static const std::vector<SampleApp>& sampleApps();

    // assetsRoot: the data set the icons are served from. ownPackage: the game's own package,
    // which the list carries too (second), as the real service does.
    PromoService(std::string assetsRoot, std::string ownPackage);

    // Puts the routes on the server; they run on its threads.
    void install(httplib::Server& server);
    // The address the server is reached at ("http://127.0.0.1:PORT/"), known once it is bound:
    // the links and icons of the list point there.
    void setBase(const std::string& base);
    // Every request so far, in the order they arrived.
    std::vector<Request> requests() const;
    // Each request also goes to this as one line (its body's bytes outside printable ASCII
    // written as \xNN).
    void setLog(std::function<void(const std::string&)> log);

    // The app-list reply as it is sent.
    std::string appListJson() const;

private:
    void record(const httplib::Request& request);

    std::string assetsRoot_;
    std::string ownPackage_;
    std::string base_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::function<void(const std::string&)> log_;
};

}  // namespace quillora
