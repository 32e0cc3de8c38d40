#pragma once
// Who may run a procedure: declared with its registration, checked by the server before
// any of the procedure's SQL runs. The server never takes the workstation's word for who
// acts: the acting user is the signed-on session's, and the arguments that name him
// (the maker, updater, requester, user ... that the client fills with the signed-on
// user's ID) must name exactly that user.
//
//   registerProcedure("about_system", about_system, Access::Read, beforeSignOn());
//   registerProcedure("get_client", get_client, Access::Read, signedOn());
//   registerProcedure("delete_receipt", delete_receipt, Access::Write, actor(3));
//   registerProcedure("update_user", update_user, Access::Write, actor(13).level(20));
//
// Positions count the call text's arguments from 1, as the call tables of the screens
// do. An actor argument the call leaves out is not checked (the procedure then has
// nobody to record); one that is sent must name the session's user, NULL or blank
// included.

#include <QList>
#include <initializer_list>

namespace server {

class Rights {
public:
    // Undeclared: a registration without a declaration. The server then asks only for a
    // signed-on session; the test of the built-in procedures refuses it.
    Rights() = default;

    // The argument at `position` (from 1) names the acting user.
    Rights& actor(int position);
    // The argument at `position` names the acting user when the call sends exactly
    // `argumentCount` arguments (procedures with several calling shapes).
    Rights& actorIn(int argumentCount, int position);
    // The least access level of the session's group (10 ... 60); the support user
    // TORVEKA1 reaches every level.
    Rights& level(int least);

    bool isDeclared() const { return declared_; }
    // Runs without a session: the start-up and the sign-on.
    bool isBeforeSignOn() const { return beforeSignOn_; }
    int leastLevel() const { return level_; }
    // The positions (from 1) that name the acting user in a call of `argumentCount`
    // arguments.
    QList<int> actorPositions(int argumentCount) const;
    // Whether any argument names the acting user (most read procedures have none).
    bool hasActors() const { return !actors_.isEmpty(); }
    // Every position declared, whatever the shape (for documentation and tests).
    QList<int> allActorPositions() const;

private:
    friend Rights signedOn();
    friend Rights beforeSignOn();

    struct Actor {
        int position = 0;
        int argumentCount = -1; // any
    };
    QList<Actor> actors_;
    int level_ = 0;
    bool declared_ = false;
    bool beforeSignOn_ = false;
};

// Any signed-on user; no argument names who acts.
Rights signedOn();
// Answers before anybody signs on (the check connection's start-up and sign-on calls).
Rights beforeSignOn();
// Signed on, acting as the user the argument(s) at these positions (from 1) name.
Rights actor(std::initializer_list<int> positions);
inline Rights actor(int position)
{
    return actor({position});
}
template <class... More>
Rights actor(int first, int second, More... more)
{
    return actor({first, second, int(more)...});
}
// The same for a call of exactly `argumentCount` arguments.
Rights actorIn(int argumentCount, int position);
// Signed on with at least this access level.
Rights level(int least);

// The built-in support user, who reaches every level.
inline constexpr char kSupportUser[] = "TORVEKA1";

} // namespace server
