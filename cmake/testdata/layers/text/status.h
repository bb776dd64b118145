// The error value.
namespace norvane {}
