#pragma once
// The start-up check-in with the promotion service.

class KVCheckManager {
public:
    // Created on first use; kept for the process.
    static KVCheckManager* getInstance();
    KVCheckManager(const KVCheckManager&) = delete;
    KVCheckManager& operator=(const KVCheckManager&) = delete;

    // Tells the service which app (code and package) started; the reply is not read.
    void onCheckHttp();

private:
    KVCheckManager() = default;
};
