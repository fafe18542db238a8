/*
 * Holds two read-only tables keyed by organ number: the box of each organ (number, two texts, a
 * group value and a rectangle) and each organ's checklist of finding names. Both tables are
 * function-local statics, built on the first call and then returned by reference. box() and
 * checklist() accept numbers from 1 to kCount and return a shared, empty static object for any
 * other number, so callers never index past a table. hasChecklist() builds on checklist() and is
 * true only when that list has items.
 */
#include "OrganTable.h"

#include <QStringList>

#include <array>

// clang-format off
namespace organs {

namespace {

// Box n sits at index n - 1, and box() applies that shift. The fourth field is 1 for boxes 1–22
// and 2 for boxes 23–34. The rectangles of the second group overlap those of the first: for
// example, boxes 1 and 23 are both at {24, 12, 48, 24}.
const std::array<OrganBox, kCount> &boxes()
{
    static const std::array<OrganBox, kCount> table = {{
        {1, QStringLiteral("肝脏选择框"), QStringLiteral("肝脏"), 1, {24, 12, 48, 24}},
        {2, QStringLiteral("胆囊选择框"), QStringLiteral("胆囊"), 1, {87, 12, 48, 24}},
        {3, QStringLiteral("胰腺选择框"), QStringLiteral("胰腺"), 1, {150, 12, 48, 24}},
        {4, QStringLiteral("脾脏选择框"), QStringLiteral("脾脏"), 1, {213, 12, 48, 24}},
        {5, QStringLiteral("右肾选择框"), QStringLiteral("右肾"), 1, {276, 12, 48, 24}},
        {6, QStringLiteral("左肾选择框"), QStringLiteral("左肾"), 1, {339, 12, 48, 24}},
        {7, QStringLiteral("胃选择框"), QStringLiteral("胃"), 1, {150, 46, 48, 24}},
        {8, QStringLiteral("阑尾选择框"), QStringLiteral("阑尾"), 1, {213, 46, 48, 24}},
        {9, QStringLiteral("膀胱选择框"), QStringLiteral("膀胱"), 1, {24, 46, 48, 24}},
        {10, QStringLiteral("前列腺选择框"), QStringLiteral("前列腺"), 1, {87, 46, 48, 24}},
        {11, QStringLiteral("甲状腺选择框"), QStringLiteral("甲状腺"), 1, {276, 46, 48, 24}},
        {12, QStringLiteral("心脏选择框"), QStringLiteral("心脏"), 1, {339, 46, 48, 24}},
        {13, QStringLiteral("子宫选择框"), QStringLiteral("子宫"), 1, {24, 79, 48, 24}},
        {14, QStringLiteral("右附件选择框"), QStringLiteral("右附件"), 1, {87, 79, 48, 24}},
        {15, QStringLiteral("左附件选择框"), QStringLiteral("左附件"), 1, {150, 79, 48, 24}},
        {16, QStringLiteral("排卵选择框"), QStringLiteral("测排卵"), 1, {213, 79, 48, 24}},
        {17, QStringLiteral("右乳房选择框"), QStringLiteral("右乳房"), 1, {276, 79, 48, 24}},
        {18, QStringLiteral("左乳房选择框"), QStringLiteral("左乳房"), 1, {339, 79, 48, 24}},
        {19, QStringLiteral("早早孕选择框"), QStringLiteral("早早孕"), 1, {24, 112, 48, 24}},
        {20, QStringLiteral("早孕选择框"), QStringLiteral("早孕"), 1, {87, 112, 48, 24}},
        {21, QStringLiteral("早中孕选择框"), QStringLiteral("早中孕"), 1, {150, 112, 48, 24}},
        {22, QStringLiteral("中晚孕选择框"), QStringLiteral("中晚孕"), 1, {213, 112, 48, 24}},
        {23, QStringLiteral("肠选择框"), QStringLiteral("肠"), 2, {24, 12, 48, 24}},
        {24, QStringLiteral("精囊选择框"), QStringLiteral("精囊"), 2, {87, 12, 48, 24}},
        {25, QStringLiteral("右睾丸选择框"), QStringLiteral("右睾丸"), 2, {150, 12, 48, 24}},
        {26, QStringLiteral("左睾丸选择框"), QStringLiteral("左睾丸"), 2, {213, 12, 48, 24}},
        {27, QStringLiteral("右眼选择框"), QStringLiteral("右眼"), 2, {277, 12, 48, 24}},
        {28, QStringLiteral("左眼选择框"), QStringLiteral("左眼"), 2, {340, 12, 48, 24}},
        {29, QStringLiteral("颈血管选择框"), QStringLiteral("颈动脉"), 2, {24, 46, 48, 24}},
        {30, QStringLiteral("右下肢选择框"), QStringLiteral("右下肢血管"), 2, {87, 46, 64, 24}},
        {31, QStringLiteral("左下肢选择框"), QStringLiteral("左下肢血管"), 2, {150, 46, 57, 24}},
        {32, QStringLiteral("体表选择框"), QStringLiteral("体表肿物"), 2, {213, 46, 48, 24}},
        {33, QStringLiteral("胸水选择框"), QStringLiteral("胸腔积液"), 2, {276, 46, 48, 24}},
        {34, QStringLiteral("腹水选择框"), QStringLiteral("腹腔积液"), 2, {339, 46, 48, 24}},
    }};
    return table;
}

// Splits on single spaces only, so items such as 滑膜/腱鞘囊肿, or the one with a full-width dash, stay
// whole. Two spaces in a row would produce an empty item, and no string here has that.
QStringList split(const char16_t *findings)
{
    return QString::fromUtf16(findings).split(u' ');
}

// One line per organ, findings separated by a space, in checklist order.
const std::array<QStringList, kCount + 1> &checklists()
{
    // Lists shared by a right and a left organ are built once and placed at both indices. Organs
    // 14 and 15 both get this list, 25 and 26 get testis, 27 and 28 get eye, and 30 and 31 get
    // legVessels.
    static const QStringList rightAdnexa = split(
        u"卵泡囊肿 黄体囊肿 多囊卵巢 黄素囊肿 巧克力囊肿 卵巢冠囊肿 浆液性囊腺瘤 "
        u"浆液性乳头状囊腺瘤 浆液性囊腺癌 粘液性囊腺瘤 粘液性囊腺癌 囊性畸胎瘤 实质性肿瘤 "
        u"未破裂宫外孕 已破裂宫外孕");
    static const QStringList testis = split(u"睾丸炎 睾丸鞘膜积液 睾丸扭转 附睾丸炎 精索静脉曲张");
    static const QStringList eye = split(
        u"白内障 晶状体半脱位 晶状体完全脱位 玻璃体出血 玻璃体机化膜 玻璃体部分后脱离 "
        u"玻璃体完全后脱离 玻璃体脓肿 部分性视网膜脱离 完全性视网膜脱离 脉络膜脱离 "
        u"视网膜母细胞瘤 脉络膜黑色素瘤");
    static const QStringList legVessels = split(
        u"动脉硬化闭塞症 闭塞性脉管炎 急性动脉栓塞 真性动脉瘤 假性动脉瘤 夹层动脉瘤 动静脉瘘 "
        u"深静脉瓣功能不全 穿静脉瓣功能不全 浅静脉瓣功能不全 深静脉血栓形成 血栓性静脉炎");

    // The index equals the organ number, so slot 0 is an empty filler. Organs 16, 33 and 34 also
    // hold empty lists, so hasChecklist is false for them. Organ 12 has a single item, because its
    // string contains no space. The right and left breast lists differ only in the side character
    // of their sided items.
    static const std::array<QStringList, kCount + 1> table = {
        QStringList(),
        /* 1 */ split(u"肝增大 脂肪肝 非均匀性脂肪肝 肝淤血 肝囊肿 血管瘤 肝内钙化 肝内胆管结石 "
                      u"左右肝管结石 肝外胆管结石 肝外胆管蛔虫 肝内胆管扩张 肝外胆管扩张 肝脓肿早期 "
                      u"肝脓肿不全液化 肝脓肿完全液化 肝炎性假瘤 局灶性增生 慢性肝病 肝硬化 肝腺瘤 "
                      u"肝细胞癌 肝胆管癌 肝转移癌 壶腹部癌"),
        /* 2 */ split(u"胆囊增大 囊壁水肿 急性胆囊炎 慢性胆囊炎 胆囊沉积物 胆囊结石 泥沙样结石 "
                      u"胆囊充满结石 胆囊壁结石 胆囊息肉 胆囊腺肌增生症 胆囊腺瘤 胆囊癌 "
                      u"餐后胆囊未显示 胆囊未探及"),
        /* 3 */ split(u"水肿型胰腺炎 坏死型胰腺炎 慢性胰腺炎 局限性胰腺炎 胰腺结石 胰腺真性囊肿 "
                      u"胰腺假性囊肿 胰腺癌 胰岛素瘤 胰腺未显示"),
        /* 4 */ split(u"脾肿大 脾静脉扩张 脾钙化 脾囊肿 脾实质性占位 副脾 异位脾 脾梗死 "
                      u"包膜下脾破裂 中央型脾破裂 真性脾破裂 脾未显示 脾未探及"),
        /* 5 */ split(u"右输尿管结石 右输尿管末端结石 右输尿管扩张 右肾轻度积液 右肾中度积液 "
                      u"右肾重度积液 右肾结石 右肾囊肿 右肾盂旁囊肿 右肾多囊肾 右肾钙化灶 右肾钙乳症 "
                      u"右肾海绵肾 右肾错构瘤 右肾细胞癌 右肾盂癌 右肾结核 右肾实质挫伤 右肾部分裂伤 "
                      u"右肾全层裂伤 右肾重复肾 急性肾衰竭 右肾小 右肾未探及"),
        /* 6 */ split(u"左输尿管结石 左输尿管末端结石 左输尿管扩张 左肾轻度积液 左肾中度积液 "
                      u"左肾重度积液 左肾结石 左肾囊肿 左肾盂旁囊肿 左肾多囊肾 左肾钙化灶 左肾钙乳症 "
                      u"左肾海绵肾 左肾错构瘤 左肾细胞癌 左肾盂癌 左肾结核 左肾实质挫伤 左肾部分裂伤 "
                      u"左肾全层裂伤 左肾重复肾 急性肾衰竭 左肾小 左肾未探及"),
        /* 7 */ split(u"胃下垂 急性糜烂性胃炎 慢性浅表性胃炎 慢性萎缩性胃炎 慢性肥厚性胃炎 "
                      u"十二指肠球炎 胃溃疡 十二指肠溃疡 胃息肉 贲门癌 胃体癌 幽门管癌 胃间质瘤 "
                      u"胃底静脉曲张"),
        /* 8 */ split(u"单纯性阑尾炎 化脓性阑尾炎 坏疽性阑尾炎 阑尾周围脓肿 阑尾粪石"),
        /* 9 */ split(u"膀胱高度充盈 膀胱结石 输尿管末端囊肿 膀胱憩室 膀胱血凝块 膀胱小梁形成 "
                      u"膀胱颈肥厚 腺性膀胱炎 膀胱癌 膀胱未显示"),
        /* 10 */ split(u"急性前列腺炎 慢性前列腺炎 前列腺增生 前列腺钙化灶 前列腺结石 "
                       u"尿道前列腺部结石 前列腺囊肿 前列腺癌 前列腺未显示"),
        /* 11 */ split(u"单纯性甲状腺肿 结节性甲状腺肿 毒性弥漫性甲状腺肿 亚急性甲状腺炎 "
                       u"慢性淋巴性甲状腺炎 甲状腺囊肿 甲状腺腺瘤 甲状腺癌"),
        /* 12 */ split(u"心脏疾病通用模板"),
        /* 13 */ split(u"双子宫 双角子宫 纵隔子宫 宫内节育环 节育环下移 节育环嵌顿 宫颈囊肿 "
                       u"浆膜下肌瘤 肌壁间肌瘤 粘膜下肌瘤 子宫多发肌瘤 子宫腺肌症 子宫内膜增厚 "
                       u"子宫内膜息肉 子宫内膜癌 完全性葡萄胎 侵袭性葡萄胎 绒毛膜癌 宫颈癌 宫颈残端 "
                       u"子宫全切术后 子宫直肠窝积液 子宫附件显示不清"),
        /* 14 */ rightAdnexa,
        /* 15 */ rightAdnexa,
        /* 16 */ QStringList(),
        /* 17 */ split(u"乳腺小叶增生 纤维腺病型增生 硬化腺病型增生 右乳腺囊性增生 右乳腺实性结节 "
                       u"右乳腺炎 右浆细胞乳腺炎 右乳腺脓肿 右乳腺囊肿 右乳腺积乳囊肿 右乳腺纤维腺瘤 "
                       u"右乳腺癌 右乳腺淋巴瘤"),
        /* 18 */ split(u"乳腺小叶增生 纤维腺病型增生 硬化腺病型增生 左乳腺囊性增生 左乳腺实性结节 "
                       u"左乳腺炎 左浆细胞乳腺炎 左乳腺脓肿 左乳腺囊肿 左乳腺积乳囊肿 左乳腺纤维腺瘤 "
                       u"左乳腺癌 左乳腺淋巴瘤"),
        /* 19 */ split(u"双子宫 双角子宫 纵隔子宫 浆膜下肌瘤 肌壁间肌瘤 宫颈囊肿 宫内节育环 "
                       u"节育环下移 双孕囊 孕囊旁积液 子宫直肠窝积液"),
        /* 20 */ split(u"双子宫 双角子宫 纵隔子宫 浆膜下肌瘤 肌壁间肌瘤 宫颈囊肿 宫内节育环 "
                       u"节育环下移 子宫直肠窝积液 双孕囊双胎 单孕囊双胎 孕囊旁积液 难免流产 不全流产 "
                       u"胚胎停止发育 过期流产"),
        /* 21 */ split(u"脐带绕颈 单脐动脉 胎盘前置状态 胎盘早剥 轮状胎盘 脑膨出 无脑儿 单腔心 "
                       u"脊柱裂 腹裂 胎死宫内"),
        /* 22 */ split(u"脐带绕颈 单脐动脉 右肾窦分离 左肾窦分离 低置胎盘 边缘性前置胎盘 "
                       u"部分性前置胎盘 中央性前置胎盘 轮状胎盘 胎盘植入 胎盘早剥 唇裂 脑积液 "
                       u"Dandy－Walker综合征 脑膨出 无脑儿 单腔心 脊柱裂 腹裂 十二指肠闭锁 结肠扩张 "
                       u"致死性软骨发育不全 胎死宫内"),
        /* 23 */ split(u"空肠梗阻 回肠梗阻 结肠梗阻 肠套叠 大肠癌 系膜淋巴结肿大"),
        /* 24 */ split(u"急性右精囊炎 慢性右精囊炎 右精囊结石 右精囊囊肿 右精囊肿瘤 右精囊发育不良 "
                       u"右精囊未探及 急性左精囊炎 慢性左精囊炎 左精囊结石 左精囊囊肿 左精囊肿瘤 "
                       u"左精囊发育不良 左精囊未探及"),
        /* 25 */ testis,
        /* 26 */ testis,
        /* 27 */ eye,
        /* 28 */ eye,
        /* 29 */ split(u"右颈动脉IMT增厚 右颈A内膜粗糙 右颈总动脉斑块 右颈内动脉斑块 右颈外动脉斑块 "
                       u"右椎动脉发育细小 右椎动脉扭曲 左颈动脉IMT增厚 左颈A内膜粗糙 左颈总动脉斑块 "
                       u"左颈内动脉斑块 左颈外动脉斑块 左椎动脉发育细小 左椎动脉扭曲 右椎动脉斑块 "
                       u"左椎动脉斑块 右锁骨下动脉盗血 左锁骨下动脉盗血"),
        /* 30 */ legVessels,
        /* 31 */ legVessels,
        /* 32 */ split(u"淋巴结反应性增生 急性淋巴结炎 慢性淋巴结增生 淋巴结结核 霍奇金氏病 "
                       u"非霍奇金淋巴瘤 淋巴结转移癌 腘窝囊肿 滑膜/腱鞘囊肿 软组织脂肪瘤 软组织血管瘤 "
                       u"软组织纤维瘤 弹力纤维瘤 神经纤维瘤 神经鞘瘤 皮脂腺囊肿 表皮样囊肿 假性动脉瘤 "
                       u"软组织炎症 软组织脓肿 软组织血肿 软组织淋巴水肿 男性乳腺增生 女童乳腺发育 "
                       u"腹股沟斜疝 腹股沟直疝 股疝"),
        /* 33 */ QStringList(),
        /* 34 */ QStringList(),
    };
    return table;
}

} // namespace

// Any number outside 1 to kCount gets a reference to one default-constructed OrganBox, and every
// such call shares it.
const OrganBox &box(int number)
{
    static const OrganBox none;
    return number >= 1 && number <= kCount ? boxes()[size_t(number - 1)] : none;
}

// False both for the organs with empty lists and for any out-of-range number, because checklist()
// returns an empty list for those.
bool hasChecklist(int number)
{
    return !checklist(number).isEmpty();
}

// Unlike box(), no shift is needed here: the checklist table has a leading empty entry, so the
// organ number indexes it directly.
const QStringList &checklist(int number)
{
    static const QStringList none;
    return number >= 1 && number <= kCount ? checklists()[size_t(number)] : none;
}

} // namespace organs
// clang-format on
