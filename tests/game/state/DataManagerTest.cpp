// The play state: every property starts from its value of a fresh run, each setter writes its
// own property only, and the captured faces are kept alive by the play state.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/WeakRef.h"
#include "engine/platform/Director.h"
#include "engine/scene/RenderTexture.h"
#include "game/state/DataManager.h"
#include "tests/support/HeadlessApp.h"

namespace {

// A play state as a new start of the program has it; the shared instance has been written to
// by other tests.
class FreshDataManager : public DataManager {};

// One row of the table below: the tests reach a property through pointers to its getter and
// setter, and a property without a row is not checked by their loops. The getter has to be const,
// as expectOthersInitial reads through a const reference.
struct IntProperty {
    // Labels failure messages and also picks the row to skip, so it must be unique over both
    // tables: a shared name would leave both rows unchecked.
    const char* name;
    int (DataManager::*get)() const;
    void (DataManager::*set)(int);
    int initial;
};

// Has no initial value, because expectOthersInitial takes false for each flag.
struct BoolProperty {
    const char* name;
    bool (DataManager::*get)() const;
    void (DataManager::*set)(bool);
};

// Initial values as the screens rely on them: eyebrow 2, lipstick 2, no ornaments, role 1 …
const IntProperty kIntProperties[] = {
    {"MeiMao", &DataManager::getMeiMao, &DataManager::setMeiMao, 2},
    {"YanYing", &DataManager::getYanYing, &DataManager::setYanYing, 1},
    {"YanXian", &DataManager::getYanXian, &DataManager::setYanXian, 2},
    {"JieMao", &DataManager::getJieMao, &DataManager::setJieMao, 1},
    {"SaiHong", &DataManager::getSaiHong, &DataManager::setSaiHong, 1},
    {"KouHong", &DataManager::getKouHong, &DataManager::setKouHong, 2},
    {"DressYanJing", &DataManager::getDressYanJing, &DataManager::setDressYanJing, 1},
    {"DressTouFa", &DataManager::getDressTouFa, &DataManager::setDressTouFa, 1},
    {"DressTouShi", &DataManager::getDressTouShi, &DataManager::setDressTouShi, 0},
    {"DressErHuan", &DataManager::getDressErHuan, &DataManager::setDressErHuan, 0},
    {"DressXiangLian", &DataManager::getDressXiangLian, &DataManager::setDressXiangLian, 0},
    {"DressLianYiQun", &DataManager::getDressLianYiQun, &DataManager::setDressLianYiQun, 1},
    {"DressXieZi", &DataManager::getDressXieZi, &DataManager::setDressXieZi, 1},
    {"DressShouChi", &DataManager::getDressShouChi, &DataManager::setDressShouChi, 0},
    {"DressWaZi", &DataManager::getDressWaZi, &DataManager::setDressWaZi, 1},
    {"DressNvTouFa", &DataManager::getDressNvTouFa, &DataManager::setDressNvTouFa, 1},
    {"DressNvTouShi", &DataManager::getDressNvTouShi, &DataManager::setDressNvTouShi, 0},
    {"DressNvErHuan", &DataManager::getDressNvErHuan, &DataManager::setDressNvErHuan, 0},
    {"DressNvXiangLian", &DataManager::getDressNvXiangLian, &DataManager::setDressNvXiangLian, 0},
    {"DressNvLianYiQun", &DataManager::getDressNvLianYiQun, &DataManager::setDressNvLianYiQun, 1},
    {"DressNvXieZi", &DataManager::getDressNvXieZi, &DataManager::setDressNvXieZi, 1},
    {"DressNvShouChi", &DataManager::getDressNvShouChi, &DataManager::setDressNvShouChi, 0},
    {"DressNvWaZi", &DataManager::getDressNvWaZi, &DataManager::setDressNvWaZi, 1},
    {"DressNanShangYi", &DataManager::getDressNanShangYi, &DataManager::setDressNanShangYi, 1},
    {"DressNanXiaYi", &DataManager::getDressNanXiaYi, &DataManager::setDressNanXiaYi, 1},
    {"DressNanXiongHua", &DataManager::getDressNanXiongHua, &DataManager::setDressNanXiongHua, 0},
    {"DressNanXieZi", &DataManager::getDressNanXieZi, &DataManager::setDressNanXieZi, 1},
    {"KaFeiHuaWen", &DataManager::getKaFeiHuaWen, &DataManager::setKaFeiHuaWen, 0},
    {"KaFeiYanSe", &DataManager::getKaFeiYanSe, &DataManager::setKaFeiYanSe, 0},
    {"KaFeiBeiZi", &DataManager::getKaFeiBeiZi, &DataManager::setKaFeiBeiZi, 0},
    {"KaFeiShaoZi", &DataManager::getKaFeiShaoZi, &DataManager::setKaFeiShaoZi, 0},
    {"XuanZhuanMaAn1", &DataManager::getXuanZhuanMaAn1, &DataManager::setXuanZhuanMaAn1, 1},
    {"XuanZhuanMaAn2", &DataManager::getXuanZhuanMaAn2, &DataManager::setXuanZhuanMaAn2, 1},
    {"SelectRole", &DataManager::getSelectRole, &DataManager::setSelectRole, 1},
};

// Every flag starts false: no stage is played and no banner shown at the start of a run.
const BoolProperty kBoolProperties[] = {
    {"FirstHome", &DataManager::getFirstHome, &DataManager::setFirstHome},
    {"SelectManHua", &DataManager::getSelectManHua, &DataManager::setSelectManHua},
    {"MapNan1", &DataManager::getMapNan1, &DataManager::setMapNan1},
    {"MapNan2", &DataManager::getMapNan2, &DataManager::setMapNan2},
    {"MapNan3", &DataManager::getMapNan3, &DataManager::setMapNan3},
    {"MapNv1", &DataManager::getMapNv1, &DataManager::setMapNv1},
    {"MapNv2", &DataManager::getMapNv2, &DataManager::setMapNv2},
    {"MapNv3", &DataManager::getMapNv3, &DataManager::setMapNv3},
    {"BannerVisible", &DataManager::getBannerVisible, &DataManager::setBannerVisible},
    {"BannerSuccess", &DataManager::getBannerSuccess, &DataManager::setBannerSuccess},
};

// Every property other than the one named still holds its initial value.
void expectOthersInitial(const DataManager& state, const std::string& changed) {
    for (const IntProperty& property : kIntProperties) {
        // One side is a std::string, so this compares the text and not the pointers.
        if (property.name == changed) continue;
        EXPECT_EQ((state.*property.get)(), property.initial)
            << property.name << " changed by set" << changed;
    }
    for (const BoolProperty& property : kBoolProperties) {
        if (property.name == changed) continue;
        EXPECT_FALSE((state.*property.get)()) << property.name << " changed by set" << changed;
    }
    // The two faces are pointers and stand in neither table, so they are checked one by one. These
    // names must match those in CapturedFacesLiveUntilReplaced, or the face just stored there
    // would be reported as changed.
    if (changed != "SaveFace") {
        EXPECT_EQ(state.getSaveFace(), nullptr) << "set" << changed;
    }
    if (changed != "SaveFaceNv") {
        EXPECT_EQ(state.getSaveFaceNv(), nullptr) << "set" << changed;
    }
}

// No setter runs before the check, so what is read comes from construction alone; on the shared
// instance it would depend on the tests that ran before.
TEST(DataManagerTest, AFreshRunStartsFromTheInitialValues) {
    const FreshDataManager state;
    expectOthersInitial(state, "");
}

TEST(DataManagerTest, EachSetterStoresItsValueUncheckedInItsOwnPropertyOnly) {
    // Each property gets a fresh state, so a stray write by one setter cannot be blamed on
    // another. The value written never equals an initial one: an initial 2 gives -1002, an initial
    // 0 gives -1000.
    for (const IntProperty& property : kIntProperties) {
        FreshDataManager state;
        // Out of every item list on purpose: the play state checks no range.
        const int value = -1000 - property.initial;
        (state.*property.set)(value);
        EXPECT_EQ((state.*property.get)(), value) << property.name;
        expectOthersInitial(state, property.name);
    }
    // true comes first because it differs from the initial false, and the other properties are
    // checked while it is set. Setting false afterwards shows that the setter works both ways.
    for (const BoolProperty& property : kBoolProperties) {
        FreshDataManager state;
        (state.*property.set)(true);
        EXPECT_TRUE((state.*property.get)()) << property.name;
        expectOthersInitial(state, property.name);
        (state.*property.set)(false);
        EXPECT_FALSE((state.*property.get)()) << property.name;
    }
}

TEST(DataManagerTest, OneSharedInstanceKeepsWhatScreensWrote) {
    DataManager* state = DataManager::getInstance();
    ASSERT_NE(state, nullptr);
    // The shared instance outlives this test, so the test works from whatever value it finds, for
    // example 2 and then 5, and puts it back at the end. A failed EXPECT does not leave the test,
    // so the value is restored even then.
    const int before = state->getKouHong();
    state->setKouHong(before + 3);
    EXPECT_EQ(DataManager::getInstance(), state);
    EXPECT_EQ(DataManager::getInstance()->getKouHong(), before + 3);
    state->setKouHong(before);
}

// For tests that create engine objects: begins with a fresh scene and resets the shared Director
// afterwards. GoogleTest runs TearDown also when an ASSERT has left the test body early.
class DataManagerFaceTest : public ::testing::Test {
protected:
    void SetUp() override { qe::test::freshScene(); }
    void TearDown() override { qe::Director::getInstance().reset(); }
};

TEST_F(DataManagerFaceTest, CapturedFacesLiveUntilReplaced) {
    struct Face {
        const char* name;
        qe::RenderTexture* (DataManager::*get)() const;
        void (DataManager::*set)(qe::RenderTexture*);
    };
    const Face faces[] = {
        {"SaveFace", &DataManager::getSaveFace, &DataManager::setSaveFace},
        {"SaveFaceNv", &DataManager::getSaveFaceNv, &DataManager::setSaveFaceNv},
    };
    for (const Face& face : faces) {
        SCOPED_TRACE(face.name);
        FreshDataManager state;
        qe::RenderTexture* first = qe::RenderTexture::create(16, 16);
        ASSERT_NE(first, nullptr);
        // Follows the picture without keeping it alive, so it turns false once the last owner has
        // let go.
        const qe::WeakRef<qe::RenderTexture> firstAlive(first);
        (state.*face.set)(first);
        // The make-up screen that drew the face is gone by the time the dress-up screen shows
        // it: only the play state holds the picture.
        qe::AutoreleasePool::getInstance().drain();
        // Fatal, because the raw pointer goes to the setter again below, which must not happen
        // with a destroyed picture.
        ASSERT_TRUE(firstAlive);
        EXPECT_EQ((state.*face.get)(), first);
        expectOthersInitial(state, face.name);

        (state.*face.set)(first);  // storing the same face again must not drop it
        // The state holds the only reference by now. A setter that released the old picture before
        // retaining the new one would take the count from 1 to 0 and destroy the very picture it
        // is about to keep.
        qe::AutoreleasePool::getInstance().drain();
        ASSERT_TRUE(firstAlive);

        // Created while the state still holds the first picture, so the two cannot share an
        // address and the later comparison with second proves the exchange.
        qe::RenderTexture* second = qe::RenderTexture::create(16, 16);
        const qe::WeakRef<qe::RenderTexture> secondAlive(second);
        (state.*face.set)(second);
        qe::AutoreleasePool::getInstance().drain();
        // From here on the pointer first leads to a destroyed picture and must not be used.
        EXPECT_FALSE(firstAlive) << "the replaced face is still held";
        EXPECT_EQ((state.*face.get)(), second);

        (state.*face.set)(nullptr);
        // No drain comes before this check: the state was the last owner, so storing null has to
        // release the picture at once and not leave it to the pool.
        EXPECT_FALSE(secondAlive);
        EXPECT_EQ((state.*face.get)(), nullptr);
    }
}

}  // namespace
