// Every text the program writes or shows, in one place.
// The Japanese texts are Shift-JIS (code page 932) bytes; the comment beside
// each gives the text as written. tests/text/messages_test.cpp decodes them.
#pragma once

namespace msg {

// Data model traces
inline constexpr char kNodeAryCreated[] = "\tCNodeAry\x83\x4e\x83\x89\x83\x58\x82\xcc\x90\xb6\x90\xac : ID\x82\xc6\x83\x54\x83\x43\x83\x59\x82\xf0\x88\xf8\x90\x94\x82\xc6\x82\xb7\x82\xe9\x83\x52\x83\x93\x83\x58\x83\x67\x83\x89\x83\x4e\x83\x5e";  // \tCNodeAryクラスの生成 : IDとサイズを引数とするコンストラクタ
// Each Japanese character is two escaped bytes and the class name stays ASCII, so byte and
// character counts differ: the six characters after the name take 12 bytes.
inline constexpr char kNodeAryDestroyed[] = "\tCNodeAry\x83\x4e\x83\x89\x83\x58\x82\xcc\x94\x6a\x89\xf3";  // \tCNodeAryクラスの破壊
// The two \x81\x40 pairs are full-width spaces, so this text has no ASCII separator where
// kNodeAryCreated has " : ".
inline constexpr char kSubVecCreated[] = "\tCSubVec\x83\x4e\x83\x89\x83\x58\x82\xcc\x90\xb6\x90\xac\x81\x40\x81\x40\x83\x54\x83\x43\x83\x59\x82\xf0\x88\xf8\x90\x94\x82\xc6\x82\xb7\x82\xe9\x83\x52\x83\x93\x83\x58\x83\x67\x83\x89\x83\x4e\x83\x5e";  // \tCSubVecクラスの生成　　サイズを引数とするコンストラクタ
inline constexpr char kSubVecDestroyed[] = "\tCSubVec\x83\x4e\x83\x89\x83\x58\x82\xcc\x94\x6a\x89\xf3";  // \tCSubVecクラスの破壊
inline constexpr char kNodeArySetCreated[] = "\tCNodeArySet\x83\x4e\x83\x89\x83\x58\x82\xcc\x90\xb6\x90\xac";  // \tCNodeArySetクラスの生成
inline constexpr char kNodeArySetDestroyed[] = "\tCNodeArySet\x83\x4e\x83\x89\x83\x58\x82\xcc\x94\x6a\x89\xf3";  // \tCNodeArySetクラスの破壊
// This text says that an assignment exists and the next one that none does, so choose between them
// by the text rather than by the names. The trailing space keeps whatever is written next apart.
inline constexpr char kIdNaReassigned[] = "\tID_NA\x82\xcc\x8a\x84\x82\xe8\x93\x96\x82\xc4\x82\xa0\x82\xe8 ";  // \tID_NAの割り当てあり 
inline constexpr char kIdNaAssigned[] = "\tID_NA\x82\xcc\x8a\x84\x82\xe8\x93\x96\x82\xc4\x82\xc8\x82\xb5 : ";  // \tID_NAの割り当てなし : 
inline constexpr char kElemAryDestroyed[] = "\tCElemAry\x83\x4e\x83\x89\x83\x58\x82\xcc\x94\x6a\x89\xf3";  // \tCElemAryクラスの破壊
inline constexpr char kElemArySetCreated[] = "\tCElemArySet\x83\x4e\x83\x89\x83\x58\x82\xcc\x90\xb6\x90\xac";  // \tCElemArySetクラスの生成
inline constexpr char kElemArySetDestroyed[] = "\tCElemArySet\x83\x4e\x83\x89\x83\x58\x82\xcc\x94\x6a\x89\xf3";  // \tCElemArySetクラスの破壊
inline constexpr char kIdEaReassigned[] = "\tID_EA\x82\xcc\x8a\x84\x82\xe8\x93\x96\x82\xc4\x82\xa0\x82\xe8 ";  // \tID_EAの割り当てあり 
inline constexpr char kIdEaAssigned[] = "\tID_EA\x82\xcc\x8a\x84\x82\xe8\x93\x96\x82\xc4\x82\xc8\x82\xb5 ";  // \tID_EAの割り当てなし 
// Names of arrays and segments (printf formats take the array id)
inline constexpr char kNodeAryNameFormat[] = "\x90\xdf\x93\x5f\x94\x7a\x97\xf1%d";  // 節点配列%d
// The full-width digit at the start belongs to the name and the ASCII number at the end is the id.
// Shift-JIS second bytes start at 0x40, so none can pass for '%' (0x25) when the format is scanned
// byte by byte.
inline constexpr char kEdgeAryNameFormat[] = "\x82\x51\x8e\x9f\x8c\xb3\x95\xd3\x97\x76\x91\x66\x94\x7a\x97\xf1%d";  // ２次元辺要素配列%d
// The longest of the three name formats: 20 bytes before the id. With up to 11 characters for a
// 32-bit int and the terminator, a buffer needs 32 bytes.
inline constexpr char kTriAryNameFormat[] = "\x82\x51\x8e\x9f\x8c\xb3\x82\x52\x8a\x70\x8c\x60\x97\x76\x91\x66\x94\x7a\x97\xf1%d";  // ２次元３角形要素配列%d
inline constexpr char kCoordSegName[] = "\x8d\xc0\x95\x57";  // 座標
inline constexpr char kValueSegName[] = "\x89\xb7\x93\x78";  // 温度
// Expression compiler and evaluator
inline constexpr char kSetExp[] = "SetExp->";
inline constexpr char kErrBracket[] = "Error!-->Not corresponding bracket";
inline constexpr char kErrBinaryMisplaced[] = "Error!-->Binary operator misplaced ";
// The wording is only a pattern: a bracketed part with text straight after it, as in (x)y.
// kReasonGroupFollowed in text/check_messages.h is its plain English.
inline constexpr char kErrGroupFollowed[] = "Error!-->(hoge)foo";
// The counterpart for a call, as in sin(x)y; kReasonCallFollowed explains it.
inline constexpr char kErrCallFollowed[] = "Error!-->hoge";
// For a call such as sin(), which kReasonEmptyCall explains.
inline constexpr char kErrEmptyCall[] = "Error!-->hoge2";
inline constexpr char kErrUnregistered[] = "Error!-->Unregistered Operator";
inline constexpr char kErrCannotInterpret[] = "Error!-->Cannot interprit this expression : ";
// One character here has 0x5c, the ASCII backslash, as its second byte. As an escape it is plain
// data; typed raw, a compiler that does not read the source as Shift-JIS would take it for the
// start of an escape sequence.
inline constexpr char kErrNumberTooLarge[] = "double\x92\x6c\x82\xc5\x95\x5c\x8c\xbb\x82\xc5\x82\xab\x82\xe9\x92\x6c\x82\xf0\x92\xb4\x82\xa6\x82\xdc\x82\xb5\x82\xbd.";  // double値で表現できる値を超えました.
inline constexpr char kErrUnknownOperand[] = "\x8e\x9f\x82\xcc\x83\x49\x83\x79\x83\x89\x83\x93\x83\x68\x82\xf0\x89\xf0\x8e\xdf\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd:";  // 次のオペランドを解釈できませんでした:
// A hex escape takes in every hex digit that follows it. The O ends \xf1 here; a word starting
// with 0-9, a-f or A-F would need a separate string literal.
inline constexpr char kErrUnexpectedReserved[] = "\x97\x5c\x8a\xfa\x82\xb5\x82\xc8\x82\xa2\x97\x5c\x96\xf1Operand";  // 予期しない予約Operand
inline constexpr char kErrUnexpectedToken[] = "Error!--> ";
inline constexpr char kErrIllegalOpr[] = "Error!-->Illegal iOpr ";
inline constexpr char kFixedKeySet[] = "\x8c\xc5\x92\xe8\x92\x6c\x83\x4c\x81\x5b\x82\xcc\x90\xdd\x92\xe8 : ";  // 固定値キーの設定 : 
inline constexpr char kSegmentKeySet[] = "\x90\xdf\x93\x5f\x83\x5a\x83\x4f\x83\x81\x83\x93\x83\x67\x83\x4c\x81\x5b\x82\xcc\x90\xdd\x92\xe8 : ";  // 節点セグメントキーの設定 : 
// Application shell
inline constexpr char kBanner1[] = "     ################################################################";
// The banner's rows are padded to one length so that the right edge lines up: a longer text must
// give up as many spaces before its closing #.
inline constexpr char kBanner2[] = "     #                                                              #";
// kSnapVersion in text/snap_messages.h and kWindowTitle spell out their version numbers
// separately, so a change here reaches neither.
inline constexpr char kBanner3[] = "     #    Tessellavoraquinth ... ver 0.1                            #";
inline constexpr char kBanner4[] = "     #                                                              #";
inline constexpr char kBanner5[] = "     #    z = f(x, y, t) over a triangle mesh, drawn in OpenGL      #";
inline constexpr char kBanner6[] = "     #       Last Updated   11/19/2006                              #";
inline constexpr char kBanner7[] = "     ################################################################";
inline constexpr char kSetExpLine[] = "set exp ";
inline constexpr char kEnterGuiLoop[] = "Enter GUI Loop ";
inline constexpr char kBackButton[] = "Back Button ";
inline constexpr char kPlayPoseButton[] = "Play or Pose Button Pressed ";
// The trailing space is part of the title, so a search for the window by its exact title has to
// include it.
inline constexpr char kWindowTitle[] = "Tessellavoraquinth ... ver 0.0 ";
inline constexpr char kOverlayTitle[] = "Tessellavoraquinth";
// The width 4 counts the point and both decimals, so it never pads a finite value: 0.5 gives
// FPS:0.50 and 59.94 gives FPS:59.94.
inline constexpr char kFpsFormat[] = "FPS:%4.2f";
// Rings around the origin, at most 0.1 high, with crests 2*PI/10 (about 0.63) apart. As t grows
// they move outwards at 2.0/10 = 0.2 per unit of t, and the picture repeats every PI.
inline constexpr char kStartupExpression[] = "sin(10*sqrt(x*x+y*y)-2.0*t)*0.1";
// Standard error, when the window or the X server goes away
inline constexpr char kErrXConnectionLost[] = "Tessellavoraquinth: the connection to the X server was lost";
inline constexpr char kErrXRequestFormat[] = "Tessellavoraquinth: the X server refused a request (%s); was the window destroyed?";
// The console (printf format of the count), where lines had to be dropped
inline constexpr char kConsoleLinesDroppedFormat[] = "Tessellavoraquinth: lines dropped while the console was not read: %zu";
// Control panel labels
inline constexpr char kLabelExpression[] = "Expression";
// The panel type in ui/glui.h shows no name, so this text stays off the screen when it names a
// panel.
inline constexpr char kLabelTimePanel[] = "NonSteady";
inline constexpr char kLabelTime[] = "Time:";
inline constexpr char kLabelBack[] = "Back";
inline constexpr char kLabelPose[] = "Pose";
inline constexpr char kLabelPlay[] = "Play";

}  // namespace msg
