#include "formula/point_evaluator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "formula/batch_tree.h"
#include "formula/evaluation_rules.h"

namespace velk {

namespace {

using batch::ExpressionTree;
using batch::NodeKind;

// Where an operand comes from: an operand's action is its base plus one of
// these.
using OperandKind = std::uint8_t;
constexpr OperandKind kFromX = 0;
constexpr OperandKind kFromY = 1;
constexpr OperandKind kFromConstant = 2;
constexpr OperandKind kFromHeld = 3;  // the one value held beside v
constexpr OperandKind kFromKept = 4;  // a value kept in memory
constexpr std::uint8_t kKinds = 8;

// The actions; v is the value in hand.
using Action = std::uint16_t;
constexpr Action kLoad = 0 * kKinds;      // v = operand
constexpr Action kAdd = 1 * kKinds;       // v = v + operand
constexpr Action kSub = 2 * kKinds;       // v = v - operand
constexpr Action kMul = 3 * kKinds;       // v = v * operand
constexpr Action kDiv = 4 * kKinds;       // v = v / operand
constexpr Action kPow = 5 * kKinds;       // v = v ^ operand
constexpr Action kSubFrom = 6 * kKinds;   // v = operand - v
constexpr Action kDivInto = 7 * kKinds;   // v = operand / v
constexpr Action kPowOf = 8 * kKinds;     // v = operand ^ v
constexpr Action kHold = 9 * kKinds;      // held = v
constexpr Action kKeep = kHold + 1;       // kept[Operand] = v
constexpr Action kWholePower = kHold + 2;
constexpr Action kFunction = kHold + 3;  // + (code - OpSin): v = the function of v
constexpr Action kFunctionCount = OpInt - OpSin + 1;
// A load of X and the step after it in one: the same bases from kLoadX on
// with X in place of v (v = X + operand, ..., v = operand ^ X), then X's
// whole power and the functions of X.
constexpr Action kLoadX = kFunction + kFunctionCount;
constexpr Action kFusedBases = kPowOf / kKinds + 1;
constexpr Action kWholePowerOfX = kLoadX + kFusedBases * kKinds;
constexpr Action kFunctionOfX = kWholePowerOfX + 1;
// An operation whose second operand is itself an operation on X or Y,
// which nothing else reads: v = v outer (A inner operand), outer one of
// + - * /, inner one of + - *, A being X or Y; and v = v outer A^n.
constexpr Action kInner = kFunctionOfX + kFunctionCount;
constexpr int kOuterCount = 4;
constexpr int kInnerCount = 3;
constexpr Action kInnerPower = kInner + kOuterCount * kInnerCount * 2 * kKinds;
constexpr Action kEnd = kInnerPower + kOuterCount * 2;  // the last step of every program
static_assert(kLoadX - kAdd + kPowOf + kKinds <= kWholePowerOfX);

constexpr Action FunctionAction(std::uint8_t code) { return static_cast<Action>(kFunction + code - OpSin); }
// outer and inner count + - * / from 0; onY is A = Y.
constexpr Action InnerBase(int outer, int inner, bool onY) {
  return static_cast<Action>(kInner + ((outer * kInnerCount + inner) * 2 + (onY ? 1 : 0)) * kKinds);
}
constexpr Action InnerPowerAction(int outer, bool onY) {
  return static_cast<Action>(kInnerPower + outer * 2 + (onY ? 1 : 0));
}
// The place of + - * / among the outer and inner operations; -1 for ^.
constexpr int ArithmeticIndex(std::uint8_t op) {
  switch (op) {
    case OpAdd: return 0;
    case OpSub: return 1;
    case OpMul: return 2;
    case OpDiv: return 3;
    default: return -1;
  }
}

// Whether the step calls a function: an elementary function, or a power
// that may be taken by the logarithm.
constexpr bool CallsAFunction(Action action) {
  const auto isPower = [action](Action base) { return action >= base && action < base + kKinds; };
  const auto isCalledFunction = [action](Action base) {
    return action >= base && action < base + kFunctionCount && action - base != OpAbs - OpSin &&
           action - base != OpSqrt - OpSin && action - base != OpInt - OpSin;
  };
  return isPower(kPow) || isPower(kPowOf) || isPower(kLoadX + kPow - kAdd) || isPower(kLoadX + kPowOf - kAdd) ||
         isCalledFunction(kFunction) || isCalledFunction(kFunctionOfX);
}

// The action that does `action` (an operand action or a function) on X
// loaded just before, if there is one.
constexpr bool FusesWithLoadX(Action action) {
  return (action >= kAdd && action < kPowOf + kKinds) || action == kWholePower ||
         (action >= kFunction && action < kFunction + kFunctionCount);
}
constexpr Action OnX(Action action) {
  if (action == kWholePower) return kWholePowerOfX;
  if (action >= kFunction) return static_cast<Action>(kFunctionOfX + action - kFunction);
  return static_cast<Action>(kLoadX + action - kAdd);
}

struct Operand {
  OperandKind Kind;
  std::uint8_t Index;
};

// Turns the tree into steps for the accumulator: a node is computed into
// the value in hand after its operands; an operand that is X, Y, a constant
// or a value kept earlier is read where it is, and a node that more than
// one operation reads is kept once it is computed. One kept value at a time
// is held beside v, in a register: a value stored in 80 bits and loaded
// again at once waits for the store.
class StepBuilder {
 public:
  StepBuilder(const ExpressionTree& tree, std::vector<PointEvaluator::Step>& steps, std::vector<Real>& constants)
      : Tree(tree), Steps(steps), Constants(constants), Readers(tree.size(), 0), Pending(tree.size(), 0),
        KeptAt(tree.size(), kNone), ConstantAt(tree.size(), kNone) {}

  // False when the program would keep more values than it has room for.
  bool Build(std::uint16_t root) {
    CountReaders(root);
    Pending = Readers;
    Emit(root);
    Put(kEnd);
    return !Failed;
  }

 private:
  static constexpr std::uint16_t kNone = 0xffff;
  static constexpr std::uint16_t kHeld = 0xfffe;  // KeptAt: held beside v
  // What a step's operand index can name.
  static constexpr std::size_t kMaxConstants = 256;

  void CountReaders(std::uint16_t id) {
    if (Readers[id]++ != 0) return;  // its operands are counted once
    const batch::Node& n = Tree[id];
    switch (n.Kind) {
      case NodeKind::Unary:
      case NodeKind::WholePower: CountReaders(n.Left); break;
      case NodeKind::Binary:
        CountReaders(n.Left);
        CountReaders(n.Right);
        break;
      default: break;
    }
  }

  // The node as an operand read where it is, if it is one.
  std::optional<Operand> Direct(std::uint16_t id) {
    const batch::Node& n = Tree[id];
    if (n.Kind == NodeKind::ArgX) return Operand{kFromX, 0};
    if (n.Kind == NodeKind::ArgY) return Operand{kFromY, 0};
    if (n.Kind == NodeKind::Constant) return Operand{kFromConstant, ConstantIndex(id)};
    if (KeptAt[id] == kHeld) return Operand{kFromHeld, 0};
    if (KeptAt[id] != kNone) return Operand{kFromKept, static_cast<std::uint8_t>(KeptAt[id])};
    return std::nullopt;
  }

  std::uint8_t ConstantIndex(std::uint16_t id) {
    if (ConstantAt[id] == kNone) {
      if (Constants.size() == kMaxConstants) {
        Failed = true;
        return 0;
      }
      ConstantAt[id] = static_cast<std::uint16_t>(Constants.size());
      Constants.push_back(Tree[id].Value);
    }
    return static_cast<std::uint8_t>(ConstantAt[id]);
  }

  void Put(Action action, std::uint8_t operand = 0, std::uint16_t exponent = 0) {
    // The program runs straight through, so a step may always be merged
    // with the one before it.
    if (!Steps.empty() && Steps.back().Action == kLoad + kFromX && FusesWithLoadX(action)) {
      Steps.back() = {OnX(action), operand, exponent};
      return;
    }
    Steps.push_back({action, operand, exponent});
  }
  void Put(Action base, Operand operand) { Put(static_cast<Action>(base + operand.Kind), operand.Index); }

  // Keeps the value in hand, the value of `id`, for its later readers:
  // beside v when that place is free, else in memory.
  void Keep(std::uint16_t id) {
    if (!HeldBusy) {
      HeldBusy = true;
      KeptAt[id] = kHeld;
      Put(kHold);
      return;
    }
    std::uint8_t slot = 0;
    while (slot < PointEvaluator::kMaxKept && Busy[slot]) ++slot;
    if (slot == PointEvaluator::kMaxKept) {
      Failed = true;
      return;
    }
    Busy[slot] = true;
    KeptAt[id] = slot;
    Put(kKeep, slot);
  }

  // One reader of `id` has read it; after the last one its place is free.
  void Consume(std::uint16_t id) {
    if (--Pending[id] != 0 || KeptAt[id] == kNone) return;
    if (KeptAt[id] == kHeld) {
      HeldBusy = false;
    } else {
      Busy[KeptAt[id]] = false;
    }
    KeptAt[id] = kNone;
  }

  // Leaves the node's value in hand.
  void Emit(std::uint16_t id) {
    if (Failed) return;
    if (const std::optional<Operand> direct = Direct(id)) {
      Put(kLoad, *direct);
      return;
    }
    const batch::Node& n = Tree[id];
    switch (n.Kind) {
      case NodeKind::Unary:
        Emit(n.Left);
        Put(FunctionAction(n.Op));
        Consume(n.Left);
        break;
      case NodeKind::WholePower:
        Emit(n.Left);
        Put(kWholePower, 0, n.Exponent);
        Consume(n.Left);
        break;
      case NodeKind::Binary:
        EmitBinary(n);
        Consume(n.Left);
        Consume(n.Right);
        break;
      default: break;  // leaves are direct
    }
    // Every later reader finds it kept.
    if (Readers[id] > 1 && !Failed) Keep(id);
  }

  void EmitBinary(const batch::Node& n) {
    const Action right = RightBase(n.Op);
    const bool commutative = n.Op == OpAdd || n.Op == OpMul;
    // With the operands exchanged: + and * are commutative.
    const Action left = commutative ? right : LeftBase(n.Op);
    if (const std::optional<Operand> direct = Direct(n.Right)) {
      Emit(n.Left);
      Put(right, *direct);
      return;
    }
    if (const std::optional<Operand> direct = Direct(n.Left)) {
      Emit(n.Right);
      Put(left, *direct);
      return;
    }
    if (PutInner(n.Op, n.Left, n.Right)) return;
    if (commutative && PutInner(n.Op, n.Right, n.Left)) return;
    // Both are computed, one after the other, the first kept while the
    // second is. The one with a function call goes first, so that the kept
    // value need not be put aside around the call. The second may be kept
    // on the way to the first (as both operands of X*X are one node).
    const bool rightFirst = HasCall(n.Right) && !HasCall(n.Left);
    const std::uint16_t first = rightFirst ? n.Right : n.Left;
    const std::uint16_t second = rightFirst ? n.Left : n.Right;
    // v op operand when v is the left operand, operand op v when it is the
    // right one.
    const Action secondKept = rightFirst ? left : right;
    const Action firstKept = rightFirst ? right : left;
    Emit(first);
    if (Failed) return;
    if (const std::optional<Operand> direct = Direct(second)) {
      Put(secondKept, *direct);
      return;
    }
    // Kept as a reader of its own: freed when this operation reads it.
    ++Pending[first];
    if (KeptAt[first] == kNone) {
      Keep(first);
      if (Failed) return;
    }
    Emit(second);
    if (Failed) return;
    Put(firstKept, *Direct(first));
    Consume(first);
  }

  // Whether computing the node calls a function (and puts a held value
  // aside): the elementary functions and powers by the logarithm.
  bool HasCall(std::uint16_t id) const {
    const batch::Node& n = Tree[id];
    switch (n.Kind) {
      case NodeKind::Unary:
        return (n.Op != OpAbs && n.Op != OpInt && n.Op != OpSqrt) || HasCall(n.Left);
      case NodeKind::WholePower: return HasCall(n.Left);
      case NodeKind::Binary: return n.Op == OpPow || HasCall(n.Left) || HasCall(n.Right);
      default: return false;
    }
  }

  // v = first op second in two steps when second is an inner operation
  // (see kInner): first is computed, then second applied to it in one step.
  bool PutInner(std::uint8_t op, std::uint16_t first, std::uint16_t second) {
    const int outer = ArithmeticIndex(op);
    const batch::Node& n = Tree[second];
    if (outer < 0 || Readers[second] != 1) return false;
    const NodeKind argument = Tree[n.Left].Kind;
    if (argument != NodeKind::ArgX && argument != NodeKind::ArgY) return false;
    const bool onY = argument == NodeKind::ArgY;
    if (n.Kind == NodeKind::WholePower) {
      Emit(first);
      Put(InnerPowerAction(outer, onY), 0, n.Exponent);
      Consume(n.Left);
      return true;
    }
    const int inner = ArithmeticIndex(n.Op);
    if (n.Kind != NodeKind::Binary || inner < 0 || inner >= kInnerCount) return false;
    const std::optional<Operand> operand = Direct(n.Right);
    if (!operand) return false;
    Emit(first);
    Put(InnerBase(outer, inner, onY), *operand);
    // The inner operation is never computed on its own: its operands are
    // read here.
    Consume(n.Left);
    Consume(n.Right);
    return true;
  }

  // The action of v op operand, and of operand op v.
  static Action RightBase(std::uint8_t op) {
    switch (op) {
      case OpAdd: return kAdd;
      case OpSub: return kSub;
      case OpMul: return kMul;
      case OpDiv: return kDiv;
      default: return kPow;
    }
  }
  static Action LeftBase(std::uint8_t op) {
    switch (op) {
      case OpSub: return kSubFrom;
      case OpDiv: return kDivInto;
      default: return kPowOf;
    }
  }

  const ExpressionTree& Tree;
  std::vector<PointEvaluator::Step>& Steps;
  std::vector<Real>& Constants;
  std::vector<std::uint16_t> Readers;  // the operations that read each node
  std::vector<std::uint16_t> Pending;  // those that have not read it yet
  std::vector<std::uint16_t> KeptAt;   // kNone, kHeld or a memory slot
  std::vector<std::uint16_t> ConstantAt;
  std::array<bool, PointEvaluator::kMaxKept> Busy{};
  bool HeldBusy = false;
  bool Failed = false;
};

}  // namespace

PointEvaluator::PointEvaluator(const Formula& formula) : Source(formula) { Compile(); }

void PointEvaluator::Compile() {
  ExpressionTree tree;
  if (!tree.Build(Source, std::nullopt)) {
    Form = tree.Overflowed() ? Shape::PerPoint : Shape::Undefined;
    return;
  }
  const batch::Node& root = tree[tree.Root()];
  PlusZero = tree.RootPlusZero();
  if (root.Kind == NodeKind::Constant) {
    Form = Shape::Constant;
    ConstantValue = evaluation::Result(PlusZero ? 0.0L + root.Value : root.Value);
    return;
  }
  if (root.Kind == NodeKind::ArgX || root.Kind == NodeKind::ArgY) {
    Form = root.Kind == NodeKind::ArgX ? Shape::CopyX : Shape::CopyY;
    return;
  }
  StepBuilder builder(tree, Steps, Constants);
  if (!builder.Build(tree.Root())) {
    Steps.clear();
    Constants.clear();
    Form = Shape::PerPoint;
    return;
  }
  const bool calls = std::any_of(Steps.begin(), Steps.end(), [](const Step& s) { return CallsAFunction(s.Action); });
  Form = calls ? Shape::Program : Shape::CallFreeProgram;
}

// The actions of one base, each with its operand read where it is.
#define VELK_OPERAND_ACTION(base, kind, source, statement) \
  case (base) + (kind): {                                  \
    const Real o = (source);                               \
    statement;                                             \
    break;                                                 \
  }
#define VELK_OPERAND_ACTIONS(base, statement)                                    \
  VELK_OPERAND_ACTION(base, kFromX, x, statement)                                \
  VELK_OPERAND_ACTION(base, kFromY, y, statement)                                \
  VELK_OPERAND_ACTION(base, kFromConstant, constants[step->Operand], statement) \
  VELK_OPERAND_ACTION(base, kFromHeld, held, statement)                          \
  VELK_OPERAND_ACTION(base, kFromKept, kept[step->Operand], statement)

// std::sqrt's own instruction, without the call that sets errno for a
// negative argument (whose NaN is undefined all the same): a call here
// would cost the held value its register (see VELK_CALL).
[[gnu::always_inline]] inline Real SquareRoot(Real v) {
  asm("fsqrt" : "+t"(v));
  return v;
}

// The held value is put aside in memory around a call, which keeps no x87
// register; without this the compiler keeps it in memory everywhere, and a
// value stored in 80 bits and loaded again at once waits for the store.
#define VELK_CALL(statement) \
  {                          \
    Real aside = held;       \
    asm("" : "+m"(aside));   \
    statement;               \
    asm("" : "+m"(aside));   \
    held = aside;            \
  }
// The functions that call, from the action `base` on, of `argument`.
#define VELK_CALLED_FUNCTION(base, op, argument) \
  case (base) + (op) - OpSin: VELK_CALL(v = evaluation::Function(op, argument)) break;
#define VELK_CALLED_FUNCTION_ACTIONS(base, argument) \
  VELK_CALLED_FUNCTION(base, OpSin, argument)        \
  VELK_CALLED_FUNCTION(base, OpCos, argument)        \
  VELK_CALLED_FUNCTION(base, OpTg, argument)         \
  VELK_CALLED_FUNCTION(base, OpCtg, argument)        \
  VELK_CALLED_FUNCTION(base, OpAsin, argument)       \
  VELK_CALLED_FUNCTION(base, OpAcos, argument)       \
  VELK_CALLED_FUNCTION(base, OpAtg, argument)        \
  VELK_CALLED_FUNCTION(base, OpActg, argument)       \
  VELK_CALLED_FUNCTION(base, OpExp, argument)        \
  VELK_CALLED_FUNCTION(base, OpLg, argument)         \
  VELK_CALLED_FUNCTION(base, OpLn, argument)
// The functions done in line.
#define VELK_PLAIN_FUNCTION_ACTIONS(base, argument)                      \
  case (base) + OpAbs - OpSin: v = std::fabs(argument); break;           \
  case (base) + OpSqrt - OpSin: v = SquareRoot(argument); break;         \
  case (base) + OpInt - OpSin: v = std::trunc(argument); break;

// The inner actions of one outer operation (see kInner); `combine` applies
// the outer operation to v and the inner value.
#define VELK_INNER_ACTIONS(outer, combine)                                       \
  VELK_OPERAND_ACTIONS(InnerBase(outer, 0, false), combine(x + o))               \
  VELK_OPERAND_ACTIONS(InnerBase(outer, 1, false), combine(x - o))               \
  VELK_OPERAND_ACTIONS(InnerBase(outer, 2, false), combine(x * o))               \
  VELK_OPERAND_ACTIONS(InnerBase(outer, 0, true), combine(y + o))                \
  VELK_OPERAND_ACTIONS(InnerBase(outer, 1, true), combine(y - o))                \
  VELK_OPERAND_ACTIONS(InnerBase(outer, 2, true), combine(y * o))                \
  case InnerPowerAction(outer, false):                                           \
    combine(evaluation::WholePower(x, step->Exponent));                          \
    break;                                                                       \
  case InnerPowerAction(outer, true):                                            \
    combine(evaluation::WholePower(y, step->Exponent));                          \
    break;
#define VELK_PLUS(w) v = v + (w)
#define VELK_MINUS(w) v = v - (w)
#define VELK_TIMES(w) v = v * (w)
#define VELK_OVER(w) v = evaluation::Quotient(v, (w))

// Every action that calls no function, shared by both loops below.
#define VELK_CALL_FREE_ACTIONS                                                             \
  VELK_OPERAND_ACTIONS(kLoad, v = o)                                                       \
  VELK_OPERAND_ACTIONS(kAdd, v = v + o)                                                    \
  VELK_OPERAND_ACTIONS(kSub, v = v - o)                                                    \
  VELK_OPERAND_ACTIONS(kMul, v = v * o)                                                    \
  VELK_OPERAND_ACTIONS(kDiv, v = evaluation::Quotient(v, o))                               \
  VELK_OPERAND_ACTIONS(kSubFrom, v = o - v)                                                \
  VELK_OPERAND_ACTIONS(kDivInto, v = evaluation::Quotient(o, v))                           \
  VELK_OPERAND_ACTIONS(kLoadX + kAdd - kAdd, v = x + o)                                    \
  VELK_OPERAND_ACTIONS(kLoadX + kSub - kAdd, v = x - o)                                    \
  VELK_OPERAND_ACTIONS(kLoadX + kMul - kAdd, v = x * o)                                    \
  VELK_OPERAND_ACTIONS(kLoadX + kDiv - kAdd, v = evaluation::Quotient(x, o))               \
  VELK_OPERAND_ACTIONS(kLoadX + kSubFrom - kAdd, v = o - x)                                \
  VELK_OPERAND_ACTIONS(kLoadX + kDivInto - kAdd, v = evaluation::Quotient(o, x))           \
  VELK_INNER_ACTIONS(0, VELK_PLUS)                                                         \
  VELK_INNER_ACTIONS(1, VELK_MINUS)                                                        \
  VELK_INNER_ACTIONS(2, VELK_TIMES)                                                        \
  VELK_INNER_ACTIONS(3, VELK_OVER)                                                         \
  case kHold: held = v; break;                                                             \
  case kKeep: kept[step->Operand] = v; break;                                              \
  case kWholePower: v = evaluation::WholePower(v, step->Exponent); break;                  \
  case kWholePowerOfX: v = evaluation::WholePower(x, step->Exponent); break;               \
  VELK_PLAIN_FUNCTION_ACTIONS(kFunction, v)                                                \
  VELK_PLAIN_FUNCTION_ACTIONS(kFunctionOfX, x)                                             \
  case kEnd: return Finished(v);

Real PointEvaluator::Run(const Real& x, const Real& y) const {
  if (Form == Shape::Undefined) return UndefinedValue;
  if (Form == Shape::PerPoint) return EvaluateFormula(x, y, Source);
  const Real* const constants = Constants.data();
  Real kept[kMaxKept];
  Real v = 0;
  Real held = 0;
  // Every program ends with kEnd.
  for (const Step* step = Steps.data();; ++step) {
    switch (step->Action) {
      VELK_CALL_FREE_ACTIONS
      VELK_OPERAND_ACTIONS(kPow, VELK_CALL(v = evaluation::Power(v, o)))
      VELK_OPERAND_ACTIONS(kPowOf, VELK_CALL(v = evaluation::Power(o, v)))
      VELK_OPERAND_ACTIONS(kLoadX + kPow - kAdd, VELK_CALL(v = evaluation::Power(x, o)))
      VELK_OPERAND_ACTIONS(kLoadX + kPowOf - kAdd, VELK_CALL(v = evaluation::Power(o, x)))
      VELK_CALLED_FUNCTION_ACTIONS(kFunction, v)
      VELK_CALLED_FUNCTION_ACTIONS(kFunctionOfX, x)
      default: return UndefinedValue;  // the builder makes no other step
    }
  }
}

// The loop without the calls: with no call to keep registers across, it
// needs none of those that a call must leave as they were, and so saves
// none of them on entry.
Real PointEvaluator::RunCallFree(const Real& x, const Real& y) const {
  const Real* const constants = Constants.data();
  Real kept[kMaxKept];
  Real v = 0;
  Real held = 0;
  for (const Step* step = Steps.data();; ++step) {
    switch (step->Action) {
      VELK_CALL_FREE_ACTIONS
      default: return UndefinedValue;  // the builder makes no other step
    }
  }
}

#undef VELK_OPERAND_ACTIONS
#undef VELK_OPERAND_ACTION
#undef VELK_CALLED_FUNCTION_ACTIONS
#undef VELK_CALLED_FUNCTION
#undef VELK_PLAIN_FUNCTION_ACTIONS
#undef VELK_CALL_FREE_ACTIONS
#undef VELK_CALL
#undef VELK_INNER_ACTIONS
#undef VELK_PLUS
#undef VELK_MINUS
#undef VELK_TIMES
#undef VELK_OVER

}  // namespace velk
