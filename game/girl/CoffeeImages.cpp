/*
 * Turns the order numbers held by DataManager into picture paths, with one folder each for the
 * order card, the cup and the jug. The numbers are read anew on every call and nothing is cached,
 * so a picture already shown keeps its old choice until its caller asks again.
 */
#include "game/girl/CoffeeImages.h"

#include "game/state/DataManager.h"

namespace {
const std::string kOrderImages = "zq_nv1/zq_guocheng/xuqiudan/";
const std::string kCupImages = "zq_nv1/zq_guocheng/kafei/";
const std::string kToolImages = "zq_nv1/zq_guocheng/shiyong/";

const DataManager& order() {
    return *DataManager::getInstance();
}
}  // namespace

std::string CoffeeImages::getOrderBeiZi() {
    return kOrderImages + "zq_beizi" + std::to_string(order().getKaFeiBeiZi()) + ".png";
}

std::string CoffeeImages::getOrderHuaWen() {
    return kOrderImages + "zq_hua" + std::to_string(order().getKaFeiHuaWen()) + ".png";
}

std::string CoffeeImages::getOrderYanSe() {
    return kOrderImages + "zq_yanse" + std::to_string(order().getKaFeiYanSe()) + ".png";
}

std::string CoffeeImages::getNiuNaiHuaWen() {
    return kToolImages + "zq_hua" + std::to_string(order().getKaFeiHuaWen()) + ".png";
}

std::string CoffeeImages::getYanSe() {
    // Cup kind first, colour second: kind 2 with colour 3 gives zq_yanse2_3.png, so each pair
    // needs a picture of its own.
    return kCupImages + "zq_yanse" + std::to_string(order().getKaFeiBeiZi()) + "_" +
           std::to_string(order().getKaFeiYanSe()) + ".png";
}

std::string CoffeeImages::getHuaWen() {
    return kCupImages + "zq_gouhua" + std::to_string(order().getKaFeiBeiZi()) + "_" +
           std::to_string(order().getKaFeiHuaWen()) + ".png";
}

std::string CoffeeImages::getShaoZi() {
    return kCupImages + "zq_shaozi" + std::to_string(order().getKaFeiShaoZi()) + ".png";
}
