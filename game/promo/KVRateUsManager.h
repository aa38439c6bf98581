#pragma once
// The rate-us report to the promotion service.

class KVRateUsManager {
public:
    // Created on first use; kept for the process.
    static KVRateUsManager* getInstance();
    KVRateUsManager(const KVRateUsManager&) = delete;
    KVRateUsManager& operator=(const KVRateUsManager&) = delete;

    // Tells the service that the rate-us button was pressed; the reply is not read.
    void onClickRateUsHttp();

private:
    KVRateUsManager() = default;
};
