#include "server/Rights.h"

#include <algorithm>

namespace server {

Rights& Rights::actor(int position)
{
    declared_ = true;
    actors_.append({position, -1});
    return *this;
}

Rights& Rights::actorIn(int argumentCount, int position)
{
    declared_ = true;
    actors_.append({position, argumentCount});
    return *this;
}

Rights& Rights::level(int least)
{
    declared_ = true;
    level_ = std::max(level_, least);
    return *this;
}

QList<int> Rights::actorPositions(int argumentCount) const
{
    QList<int> positions;
    for (const Actor& a : actors_)
        if ((a.argumentCount < 0 || a.argumentCount == argumentCount) && !positions.contains(a.position))
            positions.append(a.position);
    return positions;
}

QList<int> Rights::allActorPositions() const
{
    QList<int> positions;
    for (const Actor& a : actors_)
        if (!positions.contains(a.position))
            positions.append(a.position);
    std::sort(positions.begin(), positions.end());
    return positions;
}

Rights signedOn()
{
    Rights rights;
    rights.declared_ = true;
    return rights;
}

Rights beforeSignOn()
{
    Rights rights;
    rights.declared_ = true;
    rights.beforeSignOn_ = true;
    return rights;
}

Rights actor(std::initializer_list<int> positions)
{
    Rights rights = signedOn();
    for (int position : positions)
        rights.actor(position);
    return rights;
}

Rights actorIn(int argumentCount, int position)
{
    return signedOn().actorIn(argumentCount, position);
}

Rights level(int least)
{
    return signedOn().level(least);
}

} // namespace server
