/*
 * Answers the promotion client's requests from a fixed list and the data set's icons, and
 * remembers what was asked. install puts the handlers on a server, whose logger then hands
 * requests to record, which stores them and feeds the log callback. The list's links are built
 * from the base address, so setBase must come before a client asks for the list. One mutex guards
 * the base, the callback and the stored requests, because handlers run on the server's threads.
 */
#include "tools/promo_server/PromoService.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/network/LogText.h"

namespace quillora {

namespace {

const char* const kJson = "application/json";
const char* const kAccepted = "{\"code\":0,\"msg\":\"ok\"}";

// found follows the file's state, not the copy's: a file that cannot be opened gives false and an
// empty string, while an empty file that opens still counts as found.
std::string readFile(const std::string& path, bool& found) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    found = static_cast<bool>(file);
    return bytes.str();
}

}  // namespace

const std::vector<PromoService::SampleApp>& PromoService::sampleApps() {
    static const std::vector<SampleApp> apps = {
        {"Bakery", "com.grumkin.bubblebakery", "app1.png", true},
        {"Ponies", "com.grumkin.ponyparade", "app2.png", false},
        {"Spa Day", "com.grumkin.starlightspa", "app3.png", true},
        {"Garden", "com.grumkin.gardenfriends", "app4.png", false},
        {"Castle", "com.grumkin.candycastle", "app5.png", true},
        {"Salon", "com.grumkin.puppysalon", "app6.png", false},
    };
    return apps;
}

PromoService::PromoService(std::string assetsRoot, std::string ownPackage)
    : assetsRoot_(std::move(assetsRoot)), ownPackage_(std::move(ownPackage)) {}

void PromoService::setLog(std::function<void(const std::string&)> log) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_ = std::move(log);
}

std::vector<PromoService::Request> PromoService::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void PromoService::record(const httplib::Request& request) {
    // The copy is built before the lock is taken, to hold the mutex briefly. A field or header
    // sent twice keeps both values, as the maps are multimaps.
    Request seen{request.method, request.path, request.body, {}, {}};
    for (const auto& [name, value] : request.params) seen.fields.emplace(name, value);
    for (const auto& [name, value] : request.headers) seen.headers.emplace(name, value);
    std::lock_guard<std::mutex> lock(mutex_);
    // Runs with the mutex held, so log lines come in the order of requests_. The callback must not
    // call requests, setLog, setBase or appListJson on this object: they lock the same mutex,
    // which is not recursive.
    if (log_) log_(qe::escapeForLog(request.method + " " + request.path + " " + request.body));
    requests_.push_back(std::move(seen));
}

std::string PromoService::appListJson() const {
    std::string base;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        base = base_;
    }
    std::string apps;
    auto add = [&apps](const std::string& package, const std::string& name, const std::string& url,
                       const std::string& image) {
        if (!apps.empty()) apps += ",";
        apps += "{\"app_bag\":\"" + package + "\",\"app_name\":\"" + name + "\",\"app_url\":\"" +
                url + "\",\"app_image\":\"" + image + "\"}";
    };
    const std::vector<SampleApp>& samples = sampleApps();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const SampleApp& app = samples[i];
        // The base has to end in a slash, as paths are appended directly. Ponies, with storeLink
        // false, gets the base plus "apps/com.grumkin.ponyparade", which the /apps/ route below
        // answers; Bakery gets a market link instead.
        const std::string url = app.storeLink ? std::string("market://details?id=") + app.package
                                              : base + "apps/" + app.package;
        add(app.package, app.name, url, base + "icons/" + app.icon);
        // The real service lists the asking app too; the client leaves it out.
        if (i == 0)
            add(ownPackage_, "Quillora", base + "apps/" + ownPackage_, base + "icons/app1.png");
    }
    return "{\"code\":0,\"data\":{\"apps\":[" + apps + "]}}";
}

void PromoService::setBase(const std::string& base) {
    std::lock_guard<std::mutex> lock(mutex_);
    base_ = base;
}

void PromoService::install(httplib::Server& server) {
    // The handler keeps a pointer to this service, so the service must outlive the server's use of
    // its routes.
    server.Post("/v1/api/appList", [this](const httplib::Request&, httplib::Response& reply) {
        reply.set_content(appListJson(), kJson);
    });
    for (const char* report : {"/v1/api/moreClick", "/v1/api/commentClick", "/v1/api/checkCode"}) {
        server.Post(report, [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content(kAccepted, kJson);
        });
    }
    // One digit and no slash can match, so the name stays within the sample folder. app7.png
    // matches as well, and gets the 404 if the data set lacks it.
    server.Get(R"(/icons/(app[1-9]\.png))",
               [this](const httplib::Request& request, httplib::Response& reply) {
                   bool found = false;
                   std::string bytes =
                       readFile(assetsRoot_ + "/kvad/sample/" + request.matches[1].str(), found);
                   if (!found) {
                       reply.status = 404;
                       return;
                   }
                   reply.set_content(std::move(bytes), "image/png");
               });
    server.Get(R"(/apps/([A-Za-z0-9._]+))",
               [](const httplib::Request& request, httplib::Response& reply) {
                   reply.set_content("<!doctype html><title>Sample app</title><h1>" +
                                         request.matches[1].str() +
                                         "</h1><p>A sample app of the local promotion service.</p>",
                                     "text/html");
               });
    // Every request, answered or not, once its reply has gone out.
    server.set_logger(
        [this](const httplib::Request& request, const httplib::Response&) { record(request); });
}

}  // namespace quillora
