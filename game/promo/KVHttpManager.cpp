/*
 * Fills in POST and GET requests and hands them to one client, whose replies arrive when the frame
 * loop polls it. An empty base address makes both calls return false before a request is built.
 */
#include "game/promo/KVHttpManager.h"

#include <utility>

#include "engine/platform/Director.h"

KVHttpManager* KVHttpManager::getInstance() {
    // A static object, not a leaked one: its transfer thread is joined when the process ends.
    static KVHttpManager instance;
    return &instance;
}

KVHttpManager::KVHttpManager() {
    setBaseUrl(QUILLORA_PROMO_URL);
    client_.setBodyCap(BODY_CAP);
    qe::Director::getInstance().addFramePoller([this] { client_.poll(); });
}

void KVHttpManager::setBaseUrl(const std::string& url) {
    baseUrl_ = url;
    // A base ending in "kv" becomes "kv/", so post can append "v1/api/checkCode" directly. An
    // empty base must stay empty, since isIdle tests for exactly that.
    if (!baseUrl_.empty() && baseUrl_.back() != '/') baseUrl_ += '/';
}

bool KVHttpManager::post(const std::string& path, std::string body, std::string tag,
                         qe::HttpClient::Callback onReply) {
    if (isIdle()) return false;
    qe::HttpRequest request;
    request.method = qe::HttpRequest::Method::Post;
    request.url = baseUrl_ + path;
    request.body = std::move(body);
    request.tag = std::move(tag);
    client_.send(std::move(request), std::move(onReply));
    return true;
}

bool KVHttpManager::get(std::string url, std::string tag, qe::HttpClient::Callback onReply) {
    if (isIdle()) return false;
    qe::HttpRequest request;
    request.url = std::move(url);
    request.tag = std::move(tag);
    client_.send(std::move(request), std::move(onReply));
    return true;
}
