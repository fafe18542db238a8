#include "ConclusionJoin.h"

// Conclusions of the heart, the carotid arteries and the leg vessels.
namespace conclude {

namespace {

constexpr QStringView kComma = u"，";

// The heart's only finding is the general template; the doctor writes the rest.
constexpr QChar kHeartTemplate = u'a';

// One checklist for both sides: a to g right, h to n left, o to r mixed.
constexpr SidedRule kCarotid[] = {
    {u'a', u'h', u"双侧颈动脉内中膜增厚", u"右颈动脉内中膜增厚", u"左颈动脉内中膜增厚"},
    {u'b', u'i', u"双侧颈动脉内膜粗糙", u"右颈动脉内膜粗糙", u"左颈动脉内膜粗糙"},
    {u'c', u'j', u"双侧颈总动脉附壁斑块", u"右颈总动脉附壁斑块", u"左颈总动脉附壁斑块"},
    {u'd', u'k', u"双侧颈内动脉附壁斑块", u"右颈内动脉附壁斑块", u"左颈内动脉附壁斑块"},
    {u'e', u'l', u"双侧颈外动脉附壁斑块", u"右颈外动脉附壁斑块", u"左颈外动脉附壁斑块"},
    {u'f', u'm', u"双侧椎动脉发育细小", u"右椎动脉发育细小", u"左椎动脉发育细小", u"双椎动脉发育细小"},
    // With both steals ticked the right one is named, as the description names only
    // the right steal's flow; the doctor completes the rest.
    {u'q', u'r', u"右锁骨下动脉盗血", u"右锁骨下动脉盗血", u"左锁骨下动脉盗血"},
    {u'g', u'n', u"双侧椎动脉走行扭曲", u"右椎动脉走行扭曲", u"左椎动脉走行扭曲"},
    {u'o', u'p', u"双侧椎动脉附壁斑块", u"右椎动脉附壁斑块", u"左椎动脉附壁斑块"},
};

// Leg phrases each follow the side word; thromboses come before valve failure.
constexpr PhraseRule kLegVessels[] = {
    {u'a', u"下肢动脉硬化闭塞症"}, {u'b', u"下肢血栓闭塞性脉管炎"}, {u'c', u"下肢急性动脉栓塞"},     {u'd', u"下肢真性动脉瘤"},
    {u'e', u"下肢假性动脉瘤"},     {u'f', u"下肢夹层动脉瘤"},       {u'g', u"下肢动静脉瘘"},         {u'k', u"下肢深静脉血栓形成"},
    {u'l', u"下肢血栓性静脉炎"},   {u'h', u"下肢深静脉瓣功能不全"}, {u'i', u"下肢穿静脉瓣功能不全"}, {u'j', u"下肢浅静脉瓣功能不全"},
};

} // namespace

ConclusionPhrase heart(const ConclusionInput &in)
{
    if (in.has(kHeartTemplate))
        return diagnosis(QStringLiteral("心。"), true);
    return {};
}

ConclusionPhrase carotid(const ConclusionInput &in)
{
    PhraseJoin join(kComma);
    join.addSided(in, kCarotid);
    ConclusionPhrase phrase = join.phrase();
    phrase.normalSide = normalSideName(in, u"abcdefgoq", u"hijklmnpr", u"右侧颈动脉", u"左侧颈动脉");
    return phrase;
}

ConclusionPhrase legVessels(const ConclusionInput &in)
{
    PhraseJoin join(kComma);
    join.addApplying(in, kLegVessels, in.side);
    return diagnosis(join.closed(), true);
}

} // namespace conclude
