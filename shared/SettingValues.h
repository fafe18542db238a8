#pragma once

// The settings that are a choice among a few values. The settings file stores
// each as the text older versions wrote (see Settings); a stored text outside
// them reads as the nearest rule says, and where no rule fits as Other, which
// changes nothing on the controls.

// "bgdzz": "1" is A4, anything else 16开.
enum class Paper { Sixteen, A4 };

// "bgdlx": empty is "彩超报告", anything else "B超报告".
enum class ReportKind { Colour, BMode };

// "cjfs": empty grabs from the capture card, anything else from the video box.
enum class CaptureMode { Card, VideoBox };

// "xsanniu": "默认" shows `个人模板按钮` only while the mouse is over its place,
// "显示" always.
enum class TemplateButtonMode { OnHover, AlwaysShown, Other };

// "bztp": "默认" prints the built-in logo, "自选" the user's picture, "不显" none.
enum class LogoMode { BuiltIn, Custom, Off, Other };

// "mctp": the logo picture last chosen, kept while the logo is off.
enum class LogoChoice { BuiltIn, Custom, Other };

// "dzh": "0" to "4", the caption of the address box `地址标签`.
enum class AddressKind { Address, InpatientNumber, OutpatientNumber, BedNumber, BodyPart };
