// The kit, which includes nothing of the core.
namespace norvane {}
