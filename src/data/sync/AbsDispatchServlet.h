#pragma once

#include <memory>
#include <string>

#include "data/store/AssembleDB.h"

namespace DataCenter {

// What the store handles need of the server side: who is logged in, and a way to post. It owns the handles.
class AbsDispatchServlet : public Object {
public:
    // By module name, in the order of creation.
    OrderedMap<std::string, std::unique_ptr<IAssembleDB>> DictCls;
    bool bLogined = false;
    std::string sUid;

    template <class T>
    T& Create() {
        const auto& handle = DictCls.add(std::string(nameOf<T>()), std::make_unique<AssembleDB<T>>(*this));
        return static_cast<T&>(handle->GetData());
    }

    // Posts an upload entry when its turn has come.
    virtual void Post(const std::string& dbname, std::shared_ptr<const DataInfo> info,
                      Callback<PostResult> cbFinish) = 0;
    // Posts at once.
    virtual void _post(std::string body, Callback<PostResult> cbFinish) = 0;
};

}  // namespace DataCenter
