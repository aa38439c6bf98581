#pragma once
// Base of the screens that show the girls and the boy: each layer image of a figure from the
// item chosen in the play state, and the made-up faces carried from the make-up screen to the
// dress-up screens.

#include <string>

#include "engine/scene/RenderTexture.h"
#include "game/widgets/DropView.h"

// The figures are children of the UI node: "girl" (the first girl, outfit set 1), "nv" (the
// second girl, outfit set 2) and "nan" (the boy). Every layer operation sets its layer from the
// current value of its property; with sparkle true the dress-up sparkle then plays on the layer
// (on the left one of a pair). A figure or layer the screen's file lacks is left out.
class SaveFaceView : public DropView {
public:
    // The first girl.
    void addTouFa(bool sparkle);
    void addTouShi(bool sparkle);
    void addErHuan(bool sparkle);
    void addXiangLian(bool sparkle);
    void addXieZi(bool sparkle);
    void addLianYiQun(bool sparkle);
    void addShouChi(bool sparkle);
    void addWaZi(bool sparkle);
    // The second girl.
    void addNvTouFa(bool sparkle);
    void addNvTouShi(bool sparkle);
    void addNvErHuan(bool sparkle);
    void addNvXiangLian(bool sparkle);
    void addNvXieZi(bool sparkle);
    void addNvLianYiQun(bool sparkle);
    void addNvShouChi(bool sparkle);
    void addNvWaZi(bool sparkle);
    // The boy.
    void addNanShangYi(bool sparkle);
    void addNanXiaYi(bool sparkle);
    void addNanXiongHua(bool sparkle);
    void addNanXieZi(bool sparkle);
    // The eyes of the first and of the second girl, both from the one eye colour.
    void addMakeUpYanJing(bool sparkle);
    void addMakeUpYanJingNv(bool sparkle);

    // Captures the face of the first (second) girl as it is on screen, with its painted make-up
    // and eyes, into the play state's SaveFace (SaveFaceNv), replacing the face held before.
    void onSaveFace();
    void onSaveFaceNv();
    // Puts the held face of the first (second) girl in place of this screen's face of that girl,
    // covering it exactly; nothing when no face is held.
    void addSaveFace();
    void addSaveFaceNv();

private:
    // Item n of a girl's kind: "zq_nv3/zq_zhuangban/<set>/zq_<stem><set>_<n>.png".
    static std::string girlImage(int set, const std::string& stem, int n);
    qe::Node* getLayer(const std::string& figure, const std::string& layer) const;
    // Gives the layer its image; returns the layer (null when missing).
    qe::Node* setLayer(const std::string& figure, const std::string& layer,
                       const std::string& image) const;
    void setLayer(const std::string& figure, const std::string& layer, const std::string& image,
                  bool sparkle) const;
    void setGirlLayer(const std::string& figure, int set, const std::string& layer,
                      const std::string& stem, int n, bool sparkle) const;
    // Shoes and socks: both images, the sparkle on the left one.
    void setGirlPair(const std::string& figure, int set, const std::string& kind,
                     const std::string& stem, int n, bool sparkle) const;
    void setHair(const std::string& figure, int set, int n, bool sparkle) const;
    void setHandHeld(const std::string& figure, int set, int n, bool sparkle) const;
    void setEyes(const std::string& figure, int set, bool sparkle) const;
    // The captured face of figure into a new picture; null (the held face kept) when the screen
    // has no such face or no picture can be made.
    qe::RenderTexture* captureFace(const std::string& figure);
    void showFace(const std::string& figure, qe::RenderTexture* held) const;
};
