#pragma once
// The app's identity towards the promotion service, and the device's country as the service
// names it.

#include <string>

class KVADManager {
public:
    // Created on first use; kept for the process.
    static KVADManager* getInstance();
    KVADManager(const KVADManager&) = delete;
    KVADManager& operator=(const KVADManager&) = delete;

    // Build settings: the code the service gave this app (one upper-case letter and seven
    // digits), and the app's store package name.
    const std::string& getAppCode() const { return appCode_; }
    const std::string& getPackageId() const { return packageId_; }

    // The country value the reports carry: the host's country code through the service's
    // table, asked once and then kept.
    std::string getCountry();
    // A new run asks the host again.
    void onNewRun() { country_.clear(); }

    // A click report to the service's path: the country value and the app code. An idle kit
    // sends nothing, and asks the host nothing for it.
    void onReportHttp(const std::string& path, const std::string& tag);

    // The service's value for a host country code: "other" for a code not in its table.
    static std::string countryCodeFor(const std::string& hostCode);

private:
    KVADManager();

    std::string appCode_;
    std::string packageId_;
    std::string country_;
};
