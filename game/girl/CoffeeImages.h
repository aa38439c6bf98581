#pragma once
// The café's pictures of the order in the play state: the order card, the milk jug's pattern and
// the cup as it is made and served, so the popup and the table always show the same coffee.

#include <string>

class CoffeeImages {
public:
    // The order card: the cup kind, the latte-art pattern and the coffee colour.
    static std::string getOrderBeiZi();
    static std::string getOrderHuaWen();
    static std::string getOrderYanSe();
    // The pattern on the milk jug of the pouring animation.
    static std::string getNiuNaiHuaWen();
    // The cup: its coffee and latte art (by cup kind), and the spoon in it.
    static std::string getYanSe();
    static std::string getHuaWen();
    static std::string getShaoZi();
};
